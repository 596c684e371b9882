// The busy frame composed by the scene, against memcpy of the frame and the same ground,
// bodies and darkness built from SDL's colour-keyed RLE blits plus light stamps and a darkness
// lookup: once with plain per-pixel loops, once with row pointers and vector minimums (fair).
// Beside them the SDL frame doing all of the scene's work (same_work_frame.h), with the
// demo's kind of darkening tables and with tables that do not split per colour field.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "alloc_counter.h"
#include "busy_frame_fixture.h"
#include "reference_rows.h"
#include "same_work_frame.h"

namespace vh::bench {
namespace {

// A buffer starting `offset` bytes past a page boundary. The reference's time depends on where
// its target and light map lie relative to pages and to each other (up to 40 % between two
// placements the allocator happens to give); at fixed places it is the same from run to run.
struct PlacedBuffer {
  PlacedBuffer(size_t size, size_t offset) : storage(size + offset + 4096) {
    const auto base = reinterpret_cast<uintptr_t>(storage.data());
    at = storage.data() + ((4096 - base % 4096) % 4096) + offset;
  }
  std::vector<uint8_t> storage;
  uint8_t* at;
};

const BusyFrameData& Data() {
  static const BusyFrameData data;
  return data;
}

const BusyFrameData& GreyData() {
  static const BusyFrameData data(TableShape::kNotSplitting);
  return data;
}

void SceneFrames(benchmark::State& state, const BusyFrameData& data) {
  BusyScene busy(data);
  for (int i = 0; i < 3; ++i) busy.Frame();  // first draws build the sprites' runs
  const size_t before = AllocationCount();
  for (auto _ : state) {
    busy.Frame();
    benchmark::DoNotOptimize(busy.screen.data());
  }
  const size_t allocations = AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError("the frame allocated");
}

// With the demo's kind of darkening tables, which split per colour field.
void BM_SceneBusyFrame(benchmark::State& state) {
  SceneFrames(state, Data());
}
BENCHMARK(BM_SceneBusyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// With tables that darken towards grey and so do not split.
void BM_SceneBusyFrameGreyTables(benchmark::State& state) {
  SceneFrames(state, GreyData());
}
BENCHMARK(BM_SceneBusyFrameGreyTables)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The SDL frame doing the scene's whole work; its screen is checked against the scene's first.
void SameWorkFrames(benchmark::State& state, const BusyFrameData& data) {
  BusyScene ours(data), inputs(data);
  ours.Frame();
  SameWorkFrame frame(data, inputs);
  frame.Frame();
  if (std::memcmp(frame.Screen(), ours.screen.data(), ours.screen.size() * 2) != 0) {
    state.SkipWithError("the reference's picture differs from the scene's");
    return;
  }
  for (auto _ : state) {
    frame.Frame();
    benchmark::DoNotOptimize(frame.Screen());
  }
}

void BM_SdlSameWorkFieldTables(benchmark::State& state) {
  SameWorkFrames(state, Data());
}
BENCHMARK(BM_SdlSameWorkFieldTables)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_SdlSameWorkGreyTables(benchmark::State& state) {
  SameWorkFrames(state, GreyData());
}
BENCHMARK(BM_SdlSameWorkGreyTables)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint16_t> from(640 * 360, 0x1234), to(640 * 360);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

SDL_Surface* SurfaceOf(const TOrv2Image& image) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 16, SDL_PIXELFORMAT_RGB555);
  for (int32_t y = 0; y < image.Height(); ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, image.Bits() + y * image.Width(),
                static_cast<size_t>(image.Width()) * 2);
  return s;
}

// Ground, bodies and darkness the plain way.
struct SdlFrame {
  SdlFrame() {
    const BusyFrameData& data = Data();
    // The target and the light map at fixed places relative to pages (see PlacedBuffer).
    target = SDL_CreateRGBSurfaceWithFormatFrom(target_pixels.at, 640, 360, 16, 640 * 2,
                                                SDL_PIXELFORMAT_RGB555);
    for (const auto& tile : data.tiles) tiles.push_back(SurfaceOf(*tile));
    for (const auto& body : data.bodies) {
      SDL_Surface* s = SurfaceOf(*body);
      SDL_SetColorKey(s, SDL_TRUE, 0);
      SDL_SetSurfaceRLE(s, 1);
      bodies.push_back(s);
    }
    for (int32_t size : {160, 240}) stamps.push_back(RoundStamp(size));
  }
  ~SdlFrame() {
    for (SDL_Surface* s : tiles) SDL_FreeSurface(s);
    for (SDL_Surface* s : bodies) SDL_FreeSurface(s);
    SDL_FreeSurface(target);
  }

  void Frame() {
    const BusyFrameData& data = Data();
    SDL_FillRect(target, nullptr, 0);
    for (const Placement& p : data.ground) {
      SDL_Rect at{p.x, p.y, 32, 24};
      SDL_BlitSurface(tiles[p.image], nullptr, target, &at);
    }
    for (const Placement& p : data.placed) {
      SDL_Rect at{p.x - 50, p.y - 120, 100, 140};
      SDL_BlitSurface(bodies[p.image], nullptr, target, &at);
    }
    std::memset(light.data(), 7, light.size());
    if (vectorised) {
      StampRows();
    } else {
      StampPixels();
    }
    const uint16_t* table[8] = {nullptr};
    for (int k = 1; k < 8; ++k) table[k] = data.tables.Table(k).data();
    auto* pixels = static_cast<uint16_t*>(target->pixels);
    const int32_t pitch = target->pitch / 2;
    if (vectorised) {
      // Row pointers; the lookup itself has no vector form.
      for (int32_t y = 0; y < 360; ++y) {
        uint16_t* p = pixels + y * pitch;
        const uint8_t* l = light.data() + y * 640;
        for (int32_t x = 0; x < 640; ++x)
          if (l[x] != 0) p[x] = table[l[x]][p[x]];
      }
      return;
    }
    for (int32_t y = 0; y < 360; ++y)
      for (int32_t x = 0; x < 640; ++x) {
        const uint8_t l = light[y * 640 + x];  // level 7: light value L uses table L
        if (l != 0) pixels[y * pitch + x] = table[l][pixels[y * pitch + x]];
      }
  }

  // The stamps one pixel at a time, indexes computed per pixel (the original reference).
  void StampPixels() {
    for (const Placement& p : Data().lights) {
      const int32_t size = p.light_class == 1 ? 160 : 240;
      const std::vector<uint8_t>& stamp = stamps[p.light_class - 1];
      const int32_t left = p.x - size / 2, top = p.y - size / 2;
      for (int32_t y = std::max(0, top); y < std::min(360, top + size); ++y)
        for (int32_t x = std::max(0, left); x < std::min(640, left + size); ++x) {
          uint8_t& l = light[y * 640 + x];
          l = std::min(l, stamp[(y - top) * size + (x - left)]);
        }
    }
  }

  // The stamps as a careful engineer writes them: clipped once, row pointers, a byte minimum
  // loop the compiler turns into vector code.
  void StampRows() {
    for (const Placement& p : Data().lights) {
      const int32_t size = p.light_class == 1 ? 160 : 240;
      const uint8_t* stamp = stamps[p.light_class - 1].data();
      const int32_t left = p.x - size / 2, top = p.y - size / 2;
      const int32_t x0 = std::max(0, left), x1 = std::min(640, left + size);
      const int32_t y0 = std::max(0, top), y1 = std::min(360, top + size);
      if (x0 >= x1) continue;
      for (int32_t y = y0; y < y1; ++y) {
        uint8_t* d = light.data() + y * 640 + x0;
        const uint8_t* s = stamp + (y - top) * size + (x0 - left);
        for (int32_t i = 0; i < x1 - x0; ++i) d[i] = std::min(d[i], s[i]);
      }
    }
  }

  bool vectorised = false;
  SDL_Surface* target = nullptr;
  std::vector<SDL_Surface*> tiles, bodies;
  std::vector<std::vector<uint8_t>> stamps;
  PlacedBuffer target_pixels{640 * 360 * 2, 0};
  PlacedBuffer light_bytes{640 * 360, 2048 + 64};
  std::span<uint8_t> light{light_bytes.at, 640 * 360};
};

// The reference with the plain per-pixel stamp and darkness loops, and the fair one with them
// written with row pointers and vector minimums.
void BM_SdlGroundBodiesDarknessPlainLoops(benchmark::State& state) {
  SdlFrame frame;
  frame.Frame();  // first blits encode the run-length keys
  for (auto _ : state) {
    frame.Frame();
    benchmark::DoNotOptimize(frame.target->pixels);
  }
}
BENCHMARK(BM_SdlGroundBodiesDarknessPlainLoops)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_SdlGroundBodiesDarknessFair(benchmark::State& state) {
  SdlFrame frame;
  frame.vectorised = true;
  frame.Frame();
  for (auto _ : state) {
    frame.Frame();
    benchmark::DoNotOptimize(frame.target->pixels);
  }
}
BENCHMARK(BM_SdlGroundBodiesDarknessFair)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace vh::bench

BENCHMARK_MAIN();
