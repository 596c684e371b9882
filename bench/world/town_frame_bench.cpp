// The world frame in the demo town at its busiest (the kit's sprite libraries, players,
// residents, items and missiles; ground, shadows, light stamps, darkness, decorations and the
// hand-over) against the same frame built with SDL from the draw calls our frame made. The two
// screens are compared before anything is timed; a difference stops the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sdl_world_frame.h"
#include "town_world.h"

namespace vh::bench {
namespace {

// The town after a few seconds of walking and casting, one frame recorded, and the SDL frame
// built from that record; both screens checked to be the same.
struct TownFrames {
  TownFrames() {
    std::string error;
    world = std::make_unique<TownWorld>(error);
    if (!error.empty()) Fail("town world: " + error);
    for (int i = 0; i < 60; ++i) world->Tick();
    world->RecordFrame();
    if (world->Canvas().Unsupported() != 0) Fail("the recorded frame draws text or bubbles");
    // A frame without one of these would time less than the town's work.
    int kinds[5] = {};
    for (const DrawCall& call : world->Canvas().Calls()) ++kinds[call.kind];
    for (int kind = 0; kind < 5; ++kind)
      if (kinds[kind] == 0) Fail("the recorded frame lacks draws of kind " + std::to_string(kind));
    sdl = std::make_unique<SdlWorldFrame>(world->Canvas().Calls(), world->Scene(), world->Tables());
    sdl->Frame();
    world->Frame();
    for (int32_t y = 0; y < 480; ++y)
      if (std::memcmp(sdl->ScreenRow(y), world->Screen().data() + y * 640, 640 * 2) != 0)
        Fail("the SDL frame differs from ours in row " + std::to_string(y));
  }
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "town_frame_bench: %s\n", why.c_str());
    std::exit(1);
  }
  std::unique_ptr<TownWorld> world;
  std::unique_ptr<SdlWorldFrame> sdl;
};

TownFrames& Frames() {
  static TownFrames frames;
  return frames;
}

void BM_TownWorldFrame(benchmark::State& state) {
  TownWorld& world = *Frames().world;
  for (auto _ : state) {
    world.Frame();
    benchmark::DoNotOptimize(world.Screen().data());
  }
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
  int kinds[5] = {};
  for (const DrawCall& call : world.Canvas().Calls()) ++kinds[call.kind];
  state.counters["opaque"] = kinds[DrawCall::kOpaque];
  state.counters["keyed"] = kinds[DrawCall::kTransparent];
  state.counters["blended"] = kinds[DrawCall::kBlended];
  state.counters["shadows"] = kinds[DrawCall::kShadowed];
  state.counters["lights"] = kinds[DrawCall::kLight];
}
BENCHMARK(BM_TownWorldFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_SdlTownWorldFrame(benchmark::State& state) {
  SdlWorldFrame& sdl = *Frames().sdl;
  for (auto _ : state) {
    sdl.Frame();
    benchmark::DoNotOptimize(sdl.ScreenRow(0));
  }
}
BENCHMARK(BM_SdlTownWorldFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace vh::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vh::bench::Frames();  // checks the two frames before anything is timed
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
