// Drawing into the 640 x 360 back buffer: TOrv2Image's operations next to reference blits of
// the same bytes (row-by-row memcpy, pixman's opaque composite, SDL's colour-keyed blits with
// and without run-length acceleration, a plain per-pixel branching loop).
//
// Vector keyed copy and lighten blend (Release, shared machine, medians of 5, same run as the
// scalar builds they replaced): DrawKeyed 32 x 24 1325 -> 722 ns, 100 x 140 43.7 -> 14.4 us;
// DrawLighten 32 x 24 1543 -> 687 ns, 100 x 140 26.9 -> 10.3 us. Light stamps (220 minimums
// of 160 x 160): 359 us against 528 us for the plain loop.
//
// 256-bit transparent, keyed and lighten paths (smallest of 5 to 7 repetitions, same run as
// the builds they replaced): transparent Draw 32 x 24 93 -> 54 ns, 100 x 140 1728 -> 1207 ns,
// against SDL's run-length blit 0.81 -> 0.67 (20 % opaque), 0.89 -> 0.72 (41 %), 0.96 -> 0.80
// (76 %), 0.99 -> 0.68 (95 %); DrawLighten 32 x 24 197 -> 137 ns, 100 x 140 4350 -> 2990 ns;
// the keyed speech bubble 43.5 -> 21 us.
//
// Lighten with each component blended where it lies in the pixel (smallest of 3, same run as
// the build it replaced): DrawLighten 32 x 24 125 -> 110 ns, 100 x 140 2.69 -> 2.31 us. The
// light stamps of 20 missiles in flight (1,100 stamps of 160 x 160) applied together: 240 us,
// against 1,060 us one by one.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/orv2_image.h"
#include "gfx/orv_image.h"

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

double OpaqueShare(const TOrv2Image& image);

// Sprites of a given opacity: a centred figure, a run per row narrowing toward the top and the
// bottom, sized so that the share of opaque pixels of the whole picture is 20, 41, 76 or 95 %;
// with holes as real sprites have them: single transparent pixels inside runs (every 61st pixel
// along a row) and transparent 3 x 3 blocks (one in every 32 x 24 tile).
std::unique_ptr<TOrv2Image> MakeProfile(int w, int h, int percent) {
  auto image = std::make_unique<TOrv2Image>(w, h);
  for (double k = 0.05; k < 4; k += 0.01) {
    image->Clear(0);
    for (int y = 0; y < h; ++y) {
      const double t = std::abs((y + 0.5) / h - 0.5) * 2;  // 0 in the middle, 1 at the edges
      const double run = std::min(1.0, k * (1.2 - t)) * w;
      const int left = static_cast<int>((w - run) / 2), right = static_cast<int>((w + run) / 2);
      for (int x = left; x < right; ++x) {
        const bool hole = (x + 5 * y) % 61 == 0 || (x % 32 < 3 && y % 24 < 3);
        if (!hole) image->SetPixel(x, y, vh::RGB555(x % 32, y % 32, (x + y) % 31 + 1));
      }
    }
    if (OpaqueShare(*image) >= percent) break;
  }
  return image;
}

double OpaqueShare(const TOrv2Image& image) {
  int opaque = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) opaque += image.Pixel(x, y) != 0 ? 1 : 0;
  return 100.0 * opaque / (image.Width() * image.Height());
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

void SdlKeyedBlit(benchmark::State& state, TOrv2Image& target, const TOrv2Image& sprite, bool rle) {
  const int w = sprite.Width(), h = sprite.Height();
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(sprite.Bits()), w, h,
                                                        16, w * 2, SDL_PIXELFORMAT_RGB555);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(target.Bits(), kDstW, kDstH, 16, kDstW * 2,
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
  SetBytes(state, sprite);
}

void SdlKeyed(benchmark::State& state, bool rle) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  SdlKeyedBlit(state, f.dst, *f.src, rle);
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

// A speech bubble's keyed copy: 200 x 200, the inside all key (shaded through the table), a
// frame 12 pixels wide copied, the corners transparent; against the plain per-pixel loop.
struct BubbleFixture {
  BubbleFixture() : dst(kDstW, kDstH), bubble(200, 200) {
    dst.Clear(vh::RGB555(9, 14, 20));
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint16_t>((i >> 1) & 0x3DEF);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const int edge = std::min(std::min(x, 199 - x), std::min(y, 199 - y));
        const bool corner = std::min(x, 199 - x) + std::min(y, 199 - y) < 6;
        bubble.SetPixel(x, y, corner ? 0 : edge < 12 ? vh::RGB555(20, 20, 24) : kKey);
      }
  }
  static constexpr uint16_t kKey = 0x56B5;
  TOrv2Image dst, bubble;
  std::array<uint16_t, 65536> table;
};

void BM_DrawKeyedBubble(benchmark::State& state) {
  static BubbleFixture f;
  for (auto _ : state) {
    f.dst.DrawKeyed(&f.bubble, kX, kY - 60, BubbleFixture::kKey, f.table);
    benchmark::ClobberMemory();
  }
  SetBytes(state, f.bubble);
}

void BM_KeyedBubblePlainLoop(benchmark::State& state) {
  static BubbleFixture f;
  for (auto _ : state) {
    const uint16_t* s = f.bubble.Bits();
    uint16_t* d = f.dst.Bits() + (kY - 60) * kDstW + kX;
    for (int row = 0; row < 200; ++row, s += 200, d += kDstW)
      for (int x = 0; x < 200; ++x) {
        if (s[x] == 0) continue;
        d[x] = s[x] == BubbleFixture::kKey ? f.table[d[x]] : s[x];
      }
    benchmark::ClobberMemory();
  }
  SetBytes(state, f.bubble);
}

void BM_DrawLighten(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  for (auto _ : state) {
    f.dst.DrawLighten(f.src.get(), kX, kY, 40);
    benchmark::ClobberMemory();
  }
  SetBytes(state, *f.src);
}

// Light stamps as a frame of missiles makes them: the 640 x 360 darkness map cleared to 7, then
// four clusters of 55 radial 160 x 160 stamps (11 points 6 pixels apart, each with 2 copies
// 20 and 40 pixels to either side), against a plain per-row minimum loop over the same bytes.
vh::TOrvImage RadialStamp() {
  vh::TOrvImage stamp(160, 160);
  for (int32_t y = 0; y < 160; ++y)
    for (int32_t x = 0; x < 160; ++x) {
      const int32_t dx = x - 80, dy = y - 80;
      stamp.Bits()[y * 160 + x] = static_cast<uint8_t>(std::min((dx * dx + dy * dy) * 8 / 6400, 7));
    }
  return stamp;
}

std::vector<std::array<int32_t, 2>> StampPoints() {
  std::vector<std::array<int32_t, 2>> points;
  for (int cluster = 0; cluster < 4; ++cluster)
    for (int along = 0; along <= 10; ++along)
      for (int side = -2; side <= 2; ++side)
        points.push_back(
            {60 + 150 * cluster + 20 * side - 80, 120 + 30 * cluster + 6 * along - 80});
  return points;
}

void BM_LightStamps(benchmark::State& state) {
  const vh::TOrvImage stamp = RadialStamp();
  vh::TOrvImage map(kDstW, kDstH);
  const auto points = StampPoints();
  for (auto _ : state) {
    map.Clear(7);
    for (const auto& p : points) map.DrawMin(&stamp, p[0], p[1]);
    benchmark::ClobberMemory();
  }
  state.counters["stamps"] = static_cast<double>(points.size());
}

void BM_LightStampsPlainLoop(benchmark::State& state) {
  const vh::TOrvImage stamp = RadialStamp();
  std::vector<uint8_t> map(kDstW * kDstH);
  const auto points = StampPoints();
  for (auto _ : state) {
    std::fill(map.begin(), map.end(), 7);
    for (const auto& p : points) {
      const int32_t x0 = std::max(p[0], 0), x1 = std::min(p[0] + 160, kDstW);
      const int32_t y0 = std::max(p[1], 0), y1 = std::min(p[1] + 160, kDstH);
      for (int32_t y = y0; y < y1; ++y) {
        uint8_t* d = map.data() + y * kDstW;
        const uint8_t* s = stamp.Bits() + (y - p[1]) * 160 - p[0];
        for (int32_t x = x0; x < x1; ++x) d[x] = std::min(d[x], s[x]);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["stamps"] = static_cast<double>(points.size());
}

// The light stamps of a frame with 20 missiles in flight, kept and applied together as the scene
// does: each missile 11 points 6 pixels apart along its heading, each point with 2 copies 20 and
// 40 pixels to either side; the missiles spread over the map with headings 37 degrees apart.
// Against the same stamps applied one by one.
std::vector<vh::TOrvImage::MinStamp> MissileStamps(const vh::TOrvImage& stamp) {
  std::vector<vh::TOrvImage::MinStamp> stamps;
  for (int missile = 0; missile < 20; ++missile) {
    const double heading = missile * 37.0 * 3.14159265358979 / 180.0;
    const double ax = std::cos(heading), ay = std::sin(heading);
    const double x0 = 16 + 32 * missile, y0 = 90 + (missile * 71) % 180;
    for (int along = 0; along <= 10; ++along)
      for (int side = -2; side <= 2; ++side) {
        const double x = x0 - ax * 6 * along - ay * 20 * side;
        const double y = y0 - ay * 6 * along + ax * 20 * side;
        stamps.push_back({&stamp, static_cast<int32_t>(std::lround(x)) - 80,
                          static_cast<int32_t>(std::lround(y)) - 80});
      }
  }
  return stamps;
}

// range(0): 0 applies the stamps together, 1 one by one.
void BM_LightStampBatch(benchmark::State& state) {
  const vh::TOrvImage stamp = RadialStamp();
  vh::TOrvImage map(kDstW, kDstH);
  const auto stamps = MissileStamps(stamp);
  const bool each = state.range(0) != 0;
  for (auto _ : state) {
    map.Clear(7);
    if (each)
      for (const auto& s : stamps) map.DrawMin(s.src, s.x, s.y);
    else
      map.DrawMinMany(stamps);
    benchmark::ClobberMemory();
  }
  state.counters["stamps"] = static_cast<double>(stamps.size());
}

// Transparent Draw against SDL's colour-keyed blit with run-length coding, on 100 x 140
// sprites of each opacity profile (range(0) the opaque percentage).
void BM_DrawProfile(benchmark::State& state) {
  TOrv2Image dst(kDstW, kDstH);
  dst.Clear(vh::RGB555(3, 9, 12));
  auto sprite = MakeProfile(100, 140, static_cast<int>(state.range(0)));
  sprite->PrepareSpans();
  for (auto _ : state) {
    dst.Draw(sprite.get(), kX, kY, true);
    benchmark::ClobberMemory();
  }
  state.counters["opaque_percent"] = OpaqueShare(*sprite);
  SetBytes(state, *sprite);
}

void BM_SdlRleProfile(benchmark::State& state) {
  TOrv2Image dst(kDstW, kDstH);
  dst.Clear(vh::RGB555(3, 9, 12));
  auto sprite = MakeProfile(100, 140, static_cast<int>(state.range(0)));
  state.counters["opaque_percent"] = OpaqueShare(*sprite);
  SdlKeyedBlit(state, dst, *sprite, true);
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
BENCHMARK(BM_DrawKeyedBubble)->Repetitions(5)->ComputeStatistics("min", Min);
BENCHMARK(BM_KeyedBubblePlainLoop)->Repetitions(5)->ComputeStatistics("min", Min);
#define PROFILES Arg(20)->Arg(41)->Arg(76)->Arg(95)->Repetitions(5)->ComputeStatistics("min", Min)
BENCHMARK(BM_DrawProfile)->PROFILES;
BENCHMARK(BM_SdlRleProfile)->PROFILES;
BENCHMARK(BM_LightStamps)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
BENCHMARK(BM_LightStampsPlainLoop)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Min);
BENCHMARK(BM_LightStampBatch)
    ->ArgName("each")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
