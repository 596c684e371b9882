// The present path's 5-5-5 to 32-bit conversion of a whole 640 x 480 frame, against SDL's own
// conversion of the same pixels and a memcpy of the 32-bit frame, in the same run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/frame_convert.h"

namespace {

// Three benchmarks fill a 640 x 480 frame of 32-bit pixels: two convert the same shared 16-bit
// picture, and the third only copies ready pixels, which shows the cost of moving that much
// memory. All three count output bytes, so their rates compare directly.
constexpr int kW = 640;
constexpr int kH = 480;

// Random pixels from a fixed seed, built once on the first call; the mask clears the top bit,
// which 5-5-5 does not use.
const std::vector<uint16_t>& Frame() {
  static const std::vector<uint16_t> frame = [] {
    std::vector<uint16_t> f(kW * kH);
    std::mt19937 rng(3);
    for (auto& p : f) p = static_cast<uint16_t>(rng() & 0x7FFF);
    return f;
  }();
  return frame;
}

void SetBytes(benchmark::State& state) {
  // One iteration counts 640 * 480 * 4 = 1,228,800 bytes; the cast makes the whole product 64-bit.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 4);
}

void BM_Convert555To8888(benchmark::State& state) {
  std::vector<uint32_t> out(kW * kH);
  for (auto _ : state) {
    vh::Convert555To8888(Frame().data(), out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}

void BM_SdlConvertPixels(benchmark::State& state) {
  std::vector<uint32_t> out(kW * kH);
  for (auto _ : state) {
    // Pitches are in bytes: 1280 for a source row, 2560 for a destination row.
    SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB555, Frame().data(), kW * 2,
                      SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}

void BM_MemcpyFrame32(benchmark::State& state) {
  std::vector<uint32_t> from(kW * kH, 0xFF123456u), out(kW * kH);
  for (auto _ : state) {
    std::memcpy(out.data(), from.data(), out.size() * 4);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}

// Needs at least one value, since it dereferences the result; the five repetitions below supply
// them.
double Min(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}
BENCHMARK(BM_Convert555To8888)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min);
BENCHMARK(BM_SdlConvertPixels)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min);
BENCHMARK(BM_MemcpyFrame32)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min);

}  // namespace

BENCHMARK_MAIN();
