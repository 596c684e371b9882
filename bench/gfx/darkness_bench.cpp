// The darkness pass over a 640 x 360 view: each pixel goes through the darkening table its
// light value picks at the current darkness level. DarkenPixels is compared with a branch-free
// reference that computes the same table choice arithmetically per pixel and looks the pixel up
// in one flat array of eight tables (table 0 the identity).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "gfx/dark_tables.h"

namespace {

constexpr size_t kPixels = 640 * 360;

// Tables of arbitrary entries, or tables that take k eighths off each colour field as
// darkening tables usually do.
enum class Tables { kArbitrary, kShading };

struct Scene {
  explicit Scene(Tables kind)
      : tables(std::make_unique<vh::DarkTables>()), flat(8 * vh::kDarkTableEntries) {
    std::mt19937 rng(7);
    for (int k = 1; k <= 7; ++k) {
      tables->Edit(k, [&](vh::DarkTable& t) {
        for (uint32_t p = 0; p < vh::kDarkTableEntries; ++p) {
          const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
          t[p] = kind == Tables::kArbitrary
                     ? static_cast<uint16_t>(rng())
                     : static_cast<uint16_t>(((r * (8 - k) / 8) << 10) | ((g * (8 - k) / 8) << 5) |
                                             (b * (8 - k) / 8));
        }
        std::copy(t.begin(), t.end(), flat.begin() + k * vh::kDarkTableEntries);
      });
    }
    for (size_t i = 0; i < vh::kDarkTableEntries; ++i) flat[i] = static_cast<uint16_t>(i);
    pixels.resize(kPixels);
    light.resize(kPixels);
    for (uint16_t& p : pixels) p = static_cast<uint16_t>(rng() & 0x7FFF);
    // Light as the stamps leave it: lit pools inside darkness, in runs along the rows.
    for (size_t i = 0; i < kPixels; ++i) {
      const int x = static_cast<int>(i % 640) - 320, y = static_cast<int>(i / 640) - 180;
      const int d = (x * x + y * y) / 3000;
      light[i] = static_cast<uint8_t>(std::min(d, 7));
    }
  }
  std::unique_ptr<vh::DarkTables> tables;
  std::vector<uint16_t> flat;
  std::vector<uint16_t> pixels;
  std::vector<uint8_t> light;
};

Scene& TheScene(Tables kind) {
  static Scene arbitrary(Tables::kArbitrary), shading(Tables::kShading);
  return kind == Tables::kArbitrary ? arbitrary : shading;
}

void BM_DarkenPixels(benchmark::State& state, Tables kind) {
  Scene& s = TheScene(kind);
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    vh::DarkenPixels(s.pixels, s.light, level, *s.tables);
    benchmark::DoNotOptimize(s.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPixels));
}

void BM_ReferenceBranchFree(benchmark::State& state, Tables kind) {
  Scene& s = TheScene(kind);
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    uint16_t* p = s.pixels.data();
    const uint8_t* m = s.light.data();
    const uint16_t* flat = s.flat.data();
    for (size_t i = 0; i < kPixels; ++i) {
      // k = min(L + t - 7, 7) for levels 1..14, 0 (identity) when it falls below 1.
      int k = std::min(m[i] + level - 7, 7);
      k = std::max(k, 0);
      p[i] = flat[(static_cast<size_t>(k) << 16) | p[i]];
    }
    benchmark::DoNotOptimize(s.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPixels));
}

BENCHMARK_CAPTURE(BM_DarkenPixels, arbitrary, Tables::kArbitrary)->Arg(1)->Arg(7)->Arg(14);
BENCHMARK_CAPTURE(BM_ReferenceBranchFree, arbitrary, Tables::kArbitrary)->Arg(1)->Arg(7)->Arg(14);
BENCHMARK_CAPTURE(BM_DarkenPixels, shading, Tables::kShading)->Arg(1)->Arg(7)->Arg(14);
BENCHMARK_CAPTURE(BM_ReferenceBranchFree, shading, Tables::kShading)->Arg(1)->Arg(7)->Arg(14);

}  // namespace

BENCHMARK_MAIN();
