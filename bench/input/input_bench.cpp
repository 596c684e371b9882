// Walking by trace over a 256 x 256 maze: one StepToward whose two traces both give up after
// 149 steps, against plain loops of 150 walk tests on the same map.
#include <benchmark/benchmark.h>

#include "core/frm_zn_main.h"
#include "core/input_world.h"
#include "core/path_trace.h"
#include "core/player_input.h"
#include "platform/fake/fake_platform.h"
#include "ports/null_subsystems.h"
#include "ui/toolkit/timer_queue.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace vh {
namespace {

constexpr int32_t kSide = 256;
constexpr uint16_t kStartX = 11;
constexpr uint16_t kStartY = 11;
// Walled in on all eight sides: no trace ever reaches it.
constexpr uint16_t kGoalX = 201;
constexpr uint16_t kGoalY = 203;

// Walls every sixth row and column with doorways, and a closed box round the goal.
bool MazeWall(int32_t x, int32_t y) {
  if (std::abs(x - kGoalX) <= 1 && std::abs(y - kGoalY) <= 1) return x != kGoalX || y != kGoalY;
  if (y % 6 == 0 && x % 10 != 5) return true;
  if (x % 6 == 3 && y % 10 != 7) return true;
  return false;
}

struct Maze {
  Maze() : world(platform.fake_clock) {
    // Tile 0 of the set is ground, tile 1 blocks walking.
    auto set = NewTileSet(1, 1, 2, 1, 32, 24);
    set->Attributes = {0, 1};
    world.tiles.Add(std::move(set));
    TMapFile map_file;
    map_file.Width = kSide;
    map_file.Height = kSide;
    for (int32_t y = 0; y < kSide; ++y) {
      for (int32_t x = 0; x < kSide; ++x) {
        TMapCellRecord cell;
        cell.Group = 1;
        cell.SetNo = 1;
        cell.Tile = MazeWall(x, y) ? 1 : 0;
        map_file.Cells.push_back(cell);
      }
    }
    world.files.Put("map\\maze.map", WriteMapFile(map_file));
    world.manager->ChangeMap("map\\maze.map");
    world.manager->AddOwnCharacter("I", 7, 2, kStartX, kStartY, {}, {});
    Subsystems parts = nulls.All();
    parts.manager = world.manager.get();
    main = std::make_unique<TFrmZnMain>(platform, folder, parts, state, timers, 1);
    main->SetPlayerId(7);
    input = std::make_unique<GameViewInput>(*main, platform.fake_clock, platform.fake_display);
  }

  FakePlatform platform;
  testing::InputWorld world;
  NullSubsystems nulls;
  DataFolder folder{"/nonexistent"};
  ProgramState state;
  TimerQueue timers{platform.fake_clock};
  std::unique_ptr<TFrmZnMain> main;
  std::unique_ptr<GameViewInput> input;
};

Maze& TheMaze() {
  static Maze maze;
  return maze;
}

// How many walk tests one trace makes.
int64_t WalkTests(const TMap& map, Rotation rotation, int32_t& length) {
  int64_t count = 0;
  auto counting = [&](uint16_t x, uint16_t y) {
    ++count;
    return map.IsWalkable(x, y);
  };
  length = TracePath(counting, kStartX, kStartY, kGoalX, kGoalY, rotation).Length;
  return count;
}

void BM_StepTowardNoWay(benchmark::State& state) {
  Maze& maze = TheMaze();
  const TMap& map = *maze.world.map;
  int32_t ccw = 0;
  int32_t cw = 0;
  const int64_t tests =
      WalkTests(map, Rotation::kCounterClockwise, ccw) + WalkTests(map, Rotation::kClockwise, cw);
  if (ccw != kNoWay || cw != kNoWay) {
    state.SkipWithError("the maze does not give the worst case");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(maze.input->StepToward(kGoalX, kGoalY, false));
  }
  state.counters["walk_tests"] = static_cast<double>(tests);
}
BENCHMARK(BM_StepTowardNoWay);

void BM_TracePathBothRotations(benchmark::State& state) {
  const TMap& map = *TheMaze().world.map;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        TracePath(map, kStartX, kStartY, kGoalX, kGoalY, Rotation::kCounterClockwise));
    benchmark::DoNotOptimize(
        TracePath(map, kStartX, kStartY, kGoalX, kGoalY, Rotation::kClockwise));
  }
}
BENCHMARK(BM_TracePathBothRotations);

// The reference: loops of 150 walk tests along a row of the same map (argument: loops).
void BM_IsWalkableLoop150(benchmark::State& state) {
  const TMap& map = *TheMaze().world.map;
  const int64_t loops = state.range(0);
  for (auto _ : state) {
    for (int64_t n = 0; n < loops; ++n) {
      for (int32_t i = 0; i < 150; ++i) {
        benchmark::DoNotOptimize(map.IsWalkable(kStartX + i % 90, kStartY + i / 90));
      }
    }
  }
}
BENCHMARK(BM_IsWalkableLoop150)->Arg(1)->Arg(2);

}  // namespace
}  // namespace vh

BENCHMARK_MAIN();
