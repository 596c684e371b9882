// Keyed copies through darkening tables of the shape the data kit writes (each colour field
// darkened on its own, so the tables split into fields, split:1) and through the same tables
// not given in their field form (split:0, as a table that does not split is shaded): a frame's
// shadows through table 3 and a speech bubble through table 2, each with the widest vector path
// the processor has (bits:512), with the 256-bit path (bits:256) and against the plain
// per-pixel loop, in the same run.
//
// The 512-bit path for field-form tables (Release, shared machine, smallest of 5, same run,
// two runs): 480 shadows 149-162 -> 56-58 us (plain loop 367-393 us), the bubble 5.5-5.8 ->
// 2.5-2.6 us (plain loop 24-26 us); tables given without their field form take the 256-bit
// path at both widths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/dark_tables.h"
#include "gfx/orv2_image.h"
#include "gfx/vector_width.h"

namespace {

using vh::TOrv2Image;

constexpr int kDstW = 640;
constexpr int kDstH = 360;
constexpr uint16_t kShadowKey = 0x0421;
constexpr uint16_t kBubbleKey = 0x56B5;

// Darkening table k as the data kit makes it: k eighths off each field, the deepest steps a
// touch bluer.
struct KitTable {
  explicit KitTable(int k) : table(std::make_unique<vh::DarkTable>()) {
    for (uint32_t p = 0; p < vh::kDarkTableEntries; ++p) {
      const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
      const int keep = 8 - k;
      const int b2 = std::min(31, b * keep / 8 + (k >= 5 && b * keep / 8 < b ? 1 : 0));
      (*table)[p] = static_cast<uint16_t>((r * keep / 8) * 1024 + (g * keep / 8) * 32 + b2);
    }
    fields = vh::SplitIntoFields(*table);
  }
  std::unique_ptr<vh::DarkTable> table;
  vh::FieldTables fields;
};

// 480 shadows a frame: ellipses of the key, transparent around, in four sizes, at odd places.
struct ShadowFrame {
  ShadowFrame() : dst(kDstW, kDstH), table(3) {
    for (int y = 0; y < kDstH; ++y)
      for (int x = 0; x < kDstW; ++x)
        dst.SetPixel(x, y, static_cast<uint16_t>(vh::RGB555(x % 32, y % 32, (x ^ y) % 32)));
    const int sizes[][2] = {{36, 14}, {48, 20}, {60, 24}, {90, 36}};
    for (const auto& size : sizes) {
      auto image = std::make_unique<TOrv2Image>(size[0], size[1]);
      for (int y = 0; y < size[1]; ++y)
        for (int x = 0; x < size[0]; ++x) {
          const double dx = (x + 0.5 - size[0] / 2.0) / (size[0] / 2.0);
          const double dy = (y + 0.5 - size[1] / 2.0) / (size[1] / 2.0);
          image->SetPixel(x, y, dx * dx + dy * dy <= 1.0 ? kShadowKey : 0);
        }
      shadows.push_back(std::move(image));
    }
    for (int i = 0; i < 480; ++i)
      places.push_back({(i * 131 + 7) % (kDstW - 40) - 20, (i * 53 + 3) % (kDstH - 10) - 5});
  }
  TOrv2Image dst;
  KitTable table;
  std::vector<std::unique_ptr<TOrv2Image>> shadows;
  std::vector<std::array<int, 2>> places;
};

// A speech bubble: 200 x 200, the inside all key, a frame 12 pixels wide copied, the corners
// transparent.
struct Bubble {
  Bubble() : dst(kDstW, kDstH), bubble(200, 200), table(2) {
    dst.Clear(vh::RGB555(9, 14, 20));
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const int edge = std::min(std::min(x, 199 - x), std::min(y, 199 - y));
        const bool corner = std::min(x, 199 - x) + std::min(y, 199 - y) < 6;
        bubble.SetPixel(x, y, corner ? 0 : edge < 12 ? vh::RGB555(20, 20, 24) : kBubbleKey);
      }
  }
  TOrv2Image dst, bubble;
  KitTable table;
};

// The vector width of the arg for the benchmark's lifetime.
struct Width {
  explicit Width(const benchmark::State& state) {
    vh::LimitVectorWidth(state.range(0) == 512 ? vh::VectorWidth::k512 : vh::VectorWidth::k256);
  }
  ~Width() { vh::LimitVectorWidth(vh::VectorWidth::k512); }
  Width(const Width&) = delete;
  Width& operator=(const Width&) = delete;
};

void BM_KeyedShadowsKitTable(benchmark::State& state) {
  static ShadowFrame f;
  const Width width(state);
  for (auto _ : state) {
    for (size_t i = 0; i < f.places.size(); ++i)
      f.dst.DrawKeyed(f.shadows[i % f.shadows.size()].get(), f.places[i][0], f.places[i][1],
                      kShadowKey, *f.table.table, state.range(1) != 0 ? &f.table.fields : nullptr);
    benchmark::ClobberMemory();
  }
}

void BM_KeyedShadowsPlainLoop(benchmark::State& state) {
  static ShadowFrame f;
  for (auto _ : state) {
    for (size_t i = 0; i < f.places.size(); ++i) {
      const TOrv2Image& s = *f.shadows[i % f.shadows.size()];
      const int x0 = f.places[i][0], y0 = f.places[i][1];
      for (int y = std::max(0, -y0); y < s.Height() && y0 + y < kDstH; ++y) {
        const uint16_t* sr = s.Bits() + y * s.Width();
        uint16_t* dr = f.dst.Bits() + (y0 + y) * kDstW + x0;
        for (int x = std::max(0, -x0); x < s.Width() && x0 + x < kDstW; ++x) {
          if (sr[x] == 0) continue;
          dr[x] = sr[x] == kShadowKey ? (*f.table.table)[dr[x]] : sr[x];
        }
      }
    }
    benchmark::ClobberMemory();
  }
}

void BM_KeyedBubbleKitTable(benchmark::State& state) {
  static Bubble f;
  const Width width(state);
  for (auto _ : state) {
    f.dst.DrawKeyed(&f.bubble, 101, 17, kBubbleKey, *f.table.table,
                    state.range(1) != 0 ? &f.table.fields : nullptr);
    benchmark::ClobberMemory();
  }
}

void BM_KeyedBubbleKitTablePlainLoop(benchmark::State& state) {
  static Bubble f;
  for (auto _ : state) {
    const uint16_t* s = f.bubble.Bits();
    uint16_t* d = f.dst.Bits() + 17 * kDstW + 101;
    for (int row = 0; row < 200; ++row, s += 200, d += kDstW)
      for (int x = 0; x < 200; ++x) {
        if (s[x] == 0) continue;
        d[x] = s[x] == kBubbleKey ? (*f.table.table)[d[x]] : s[x];
      }
    benchmark::ClobberMemory();
  }
}

double Min(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

}  // namespace

#define WIDTHS                            \
  ArgNames({"bits", "split"})             \
      ->ArgsProduct({{256, 512}, {0, 1}}) \
      ->Repetitions(5)                    \
      ->ComputeStatistics("min", Min)     \
      ->Unit(benchmark::kMicrosecond)
#define PLAIN Repetitions(5)->ComputeStatistics("min", Min)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_KeyedShadowsKitTable)->WIDTHS;
BENCHMARK(BM_KeyedShadowsPlainLoop)->PLAIN;
BENCHMARK(BM_KeyedBubbleKitTable)->WIDTHS;
BENCHMARK(BM_KeyedBubbleKitTablePlainLoop)->PLAIN;
