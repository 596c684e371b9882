// Drawing into the 640 x 360 back buffer: TOrv2Image's operations next to reference blits of
// the same bytes (row-by-row memcpy, pixman's opaque composite, SDL's colour-keyed blits with
// and without run-length acceleration, a plain per-pixel branching loop).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "data/orv2_image.h"

namespace {

using vh::TOrv2Image;

constexpr int kDstW = 640;
constexpr int kDstH = 360;
constexpr int kX = 101;  // odd position: rows are not aligned
constexpr int kY = 77;

// A sprite-like picture: an opaque ellipse with some holes, transparent (0) around it.
std::unique_ptr<TOrv2Image> MakeSprite(int w, int h, bool opaque) {
  auto image = std::make_unique<TOrv2Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
      const double dy = (y + 0.5 - h / 2.0) / (h / 2.0);
      const bool inside = dx * dx + dy * dy <= 1.0 && (x * 7 + y * 3) % 29 != 0;
      const uint16_t colour = static_cast<uint16_t>(vh::RGB555(x % 32, y % 32, (x + y) % 31 + 1));
      image->SetPixel(x, y, opaque || inside ? colour : 0);
    }
  return image;
}

struct Fixture {
  Fixture(int w, int h, bool opaque) : dst(kDstW, kDstH), src(MakeSprite(w, h, opaque)) {
    dst.Clear(vh::RGB555(3, 9, 12));
    src->PrepareSpans();
  }
  TOrv2Image dst;
  std::unique_ptr<TOrv2Image> src;
};

void SetBytes(benchmark::State& state, const TOrv2Image& src) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * src.Width() * src.Height() *
                          2);
}

void BM_Memcpy(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  const int w = f.src->Width(), h = f.src->Height();
  for (auto _ : state) {
    const uint16_t* s = f.src->Bits();
    uint16_t* d = f.dst.Bits() + kY * kDstW + kX;
    for (int row = 0; row < h; ++row) std::memcpy(d + row * kDstW, s + row * w, w * 2);
    benchmark::ClobberMemory();
  }
  SetBytes(state, *f.src);
}

void BM_DrawOpaque(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  for (auto _ : state) {
    f.dst.Draw(f.src.get(), kX, kY, false);
    benchmark::ClobberMemory();
  }
  SetBytes(state, *f.src);
}

void BM_PixmanOpaque(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  const int w = f.src->Width(), h = f.src->Height();
  pixman_image_t* src = pixman_image_create_bits(
      PIXMAN_x1r5g5b5, w, h, reinterpret_cast<uint32_t*>(const_cast<uint16_t*>(f.src->Bits())),
      w * 2);
  pixman_image_t* dst = pixman_image_create_bits(
      PIXMAN_x1r5g5b5, kDstW, kDstH, reinterpret_cast<uint32_t*>(f.dst.Bits()), kDstW * 2);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, kX, kY, w, h);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
  SetBytes(state, *f.src);
}

void BM_DrawTransparent(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  for (auto _ : state) {
    f.dst.Draw(f.src.get(), kX, kY, true);
    benchmark::ClobberMemory();
  }
  SetBytes(state, *f.src);
}

// A picture changed before every draw (composed anew each frame): no cached runs.
void BM_DrawTransparentUncached(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  for (auto _ : state) {
    f.src->Bits()[0] = 0;
    f.dst.Draw(f.src.get(), kX, kY, true);
    benchmark::ClobberMemory();
  }
  SetBytes(state, *f.src);
}

void BranchingKeyedCopy(TOrv2Image& dst, const TOrv2Image& src) {
  const int w = src.Width(), h = src.Height();
  const uint16_t* s = src.Bits();
  uint16_t* d = dst.Bits() + kY * kDstW + kX;
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      const uint16_t p = s[row * w + x];
      if (p != 0) d[row * kDstW + x] = p;
    }
}

void BM_BranchingLoop(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  for (auto _ : state) {
    BranchingKeyedCopy(f.dst, *f.src);
    benchmark::ClobberMemory();
  }
  SetBytes(state, *f.src);
}

void SdlKeyed(benchmark::State& state, bool rle) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  const int w = f.src->Width(), h = f.src->Height();
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(f.src->Bits()), w, h,
                                                        16, w * 2, SDL_PIXELFORMAT_RGB555);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(f.dst.Bits(), kDstW, kDstH, 16, kDstW * 2,
                                                        SDL_PIXELFORMAT_RGB555);
  SDL_SetColorKey(src, SDL_TRUE, 0);
  if (rle) SDL_SetSurfaceRLE(src, 1);
  for (auto _ : state) {
    SDL_Rect at{kX, kY, w, h};
    SDL_BlitSurface(src, nullptr, dst, &at);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  SetBytes(state, *f.src);
}
void BM_SdlColorKey(benchmark::State& state) {
  SdlKeyed(state, false);
}
void BM_SdlColorKeyRle(benchmark::State& state) {
  SdlKeyed(state, true);
}

void BM_DrawKeyed(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  static std::array<uint16_t, 65536> table;
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint16_t>((i >> 1) & 0x3DEF);
  // A third of the opaque pixels are the key colour (shadow pixels).
  uint16_t* bits = f.src->Bits();
  for (int i = 0; i < f.src->Width() * f.src->Height(); i += 3)
    if (bits[i] != 0) bits[i] = 0x0421;
  for (auto _ : state) {
    f.dst.DrawKeyed(f.src.get(), kX, kY, 0x0421, table);
    benchmark::ClobberMemory();
  }
  SetBytes(state, *f.src);
}

void BM_DrawLighten(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  for (auto _ : state) {
    f.dst.DrawLighten(f.src.get(), kX, kY, 40);
    benchmark::ClobberMemory();
  }
  SetBytes(state, *f.src);
}

// The minimum over repetitions is the figure compared: it is the least disturbed by other work
// on a shared machine.
double Min(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}
#define SIZES Args({32, 24})->Args({100, 140})->ComputeStatistics("min", Min)
BENCHMARK(BM_Memcpy)->SIZES;
BENCHMARK(BM_DrawOpaque)->SIZES;
BENCHMARK(BM_PixmanOpaque)->SIZES;
BENCHMARK(BM_DrawTransparent)->SIZES;
BENCHMARK(BM_DrawTransparentUncached)->SIZES;
BENCHMARK(BM_BranchingLoop)->SIZES;
BENCHMARK(BM_SdlColorKey)->SIZES;
BENCHMARK(BM_SdlColorKeyRle)->SIZES;
BENCHMARK(BM_DrawKeyed)->SIZES;
BENCHMARK(BM_DrawLighten)->SIZES;

}  // namespace

BENCHMARK_MAIN();
