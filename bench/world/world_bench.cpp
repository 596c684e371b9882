// UpdateAll + DrawAll of a busy map (100 walking characters, 50 monsters and NPCs, 100 items,
// 20 missiles with trail 10 and 2 side copies, sight mode 1) on the real scene composer,
// against the scene's reference busy frame and a memcpy of the frame in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "busy_frame_fixture.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/object_data_list.h"
#include "data/tile_data_list.h"
#include "platform/fake/fake_random.h"
#include "scene/animater.h"
#include "scene/char_imager.h"
#include "world/world_context.h"
#include "world/world_fixture.h"
#include "world/zn_char.h"
#include "world/zn_manager.h"

namespace vh::bench {
namespace {

// Builds the descriptor file in memory: for each of the eight directions a TURN row with one entry
// and a MOVE row with four, keyed 1 to 16 in order.
std::vector<uint8_t> WalkSet() {
  std::vector<test::DescriptorRow> rows;
  int key = 1;
  for (int dir = 0; dir < 8; ++dir) {
    rows.push_back(test::MakeRow(std::to_string(key++), "TURN", "DR_" + std::to_string(dir), 100,
                                 {{dir, 0, 0}}));
    // Only directions 2 and 6 shift sideways. For direction 2 the offsets run -24, -16, -8, 0, so
    // the walk ends exactly on its cell.
    const int32_t sx = dir == 2 ? -32 : dir == 6 ? 32 : 0;
    rows.push_back(
        test::MakeRow(std::to_string(key++), "MOVE", "DR_" + std::to_string(dir), 60,
                      {{8, sx * 3 / 4, 0}, {9, sx / 2, 0}, {10, sx / 4, 0}, {11, 0, 0}}));
  }
  return test::DescriptorFile(rows);
}

struct BusyWorld {
  BusyWorld() {
    files.Put("0.atd", WalkSet());
    files.Put("sprite\\00000000.Atz", test::LibraryFile(12, {64, 100, -32, -90, 0}));
    files.Put("sprite\\none.atz", test::LibraryFile(1));
    files.Put("sprite\\e001.atz", test::LibraryFile(10, {32, 32, -16, -16, 0}));
    files.Put("sprite\\n005.atz", test::LibraryFile(8, {64, 100, -32, -90, 0}));
    files.Put("Item.Atz", test::LibraryFile(4, {24, 16, -12, -8, 0}));
    const std::vector<std::string> sprites = {"none.atz", "e001.atz", "n005.atz"};
    imager = std::make_unique<TCharImager>(files, sprites, clock, nullptr);
    animater = std::make_unique<TAnimater>(files, nullptr);
    TMapFile map_file;
    map_file.Width = 60;
    map_file.Height = 60;
    files.Put("map\\busy.map", WriteMapFile(map_file));
    map = std::make_unique<TMap>(tiles, objects, files, nullptr);
    context = std::make_unique<WorldContext>(
        WorldContext{*imager, *animater, scene.scene, clock, random, map.get(), &objects});
    manager = std::make_unique<TZnManager>(*context);
    manager->ChangeMap("map\\busy.map");
    manager->SetSightMode(1);
    manager->AddOwnCharacter("I", 1, 4, 30, 30, {}, {});
    for (ObjectId i = 0; i < 100; ++i) {
      const auto x = static_cast<uint16_t>(19 + i % 22);
      const auto y = static_cast<uint16_t>(23 + i / 22 * 3);
      manager->AddCharacter("c" + std::to_string(i), 100 + i, 2, x, y, {}, "walker", {});
      walkers.push_back(static_cast<TZnChar*>(manager->FindById(100 + i)));
    }
    TAppearance creature;
    creature.SpriteKind = 10;
    creature.SpriteNumber = 5;
    std::array<uint8_t, 20> table{0, 8};
    for (ObjectId i = 0; i < 50; ++i) {
      const auto x = static_cast<uint16_t>(19 + i % 25);
      const auto y = static_cast<uint16_t>(24 + i / 25 * 3);
      if (i % 2 == 0)
        manager->AddMonster("m", 300 + i, 0, x, y, creature, 100, table);
      else
        manager->AddNpc("n", 300 + i, 0, x, y, creature, 150, table);
    }
    for (ObjectId i = 0; i < 100; ++i) {
      TAppearance item;
      item.SpriteKind = 2;
      item.SpriteNumber = static_cast<uint8_t>(i % 4);
      manager->AddItem("i", 400 + i, static_cast<uint16_t>(18 + i % 25),
                       static_cast<uint16_t>(22 + i / 25 * 4), item, "item", {});
    }
    missile.Parts = {0, 1, 1, 1, 0, 0, 0, 0};
    missile.SpellSpan = 2;
    Launch();
  }

  void Launch() {
    int flying = 0;
    for (const auto& o : manager->Objects()) flying += o->ObjectKind() == kKindCurveMagic ? 1 : 0;
    for (int i = flying; i < 20; ++i)
      manager->AddMovingSpell(300 + static_cast<ObjectId>(i * 2), static_cast<uint16_t>(24 + i), 34,
                              missile, 0, 6, 10, 8);
  }

  // One tick: idle walkers take a step, spent missiles are replaced, then update and draw.
  void Tick() {
    clock.Advance(50);
    for (TZnChar* c : walkers) {
      if (c->CurrentAnimation() != nullptr) continue;
      const uint16_t dir = (c->X() & 1) == 0 ? 2 : 6;
      c->ApplyAction(kActionStep, dir, false, {}, {}, static_cast<uint16_t>(c->X()),
                     static_cast<uint16_t>(c->Y()));
    }
    Launch();
    manager->UpdateAll(clock.Now());
    scene.scene.BeginFrame();
    manager->DrawAll();
    // The scene keeps light stamps until the darkness map is read (at FinishFrame, which
    // belongs to the reference frame); they are the world's drawing, so they are applied here.
    scene.scene.ApplyLights();
  }

  BusyScene scene{BusyData()};
  static const BusyFrameData& BusyData() {
    static const BusyFrameData data;
    return data;
  }
  MemoryFileSource files;
  FakeClock clock{1000};
  FakeRandom random;
  std::unique_ptr<TCharImager> imager;
  std::unique_ptr<TAnimater> animater;
  TTileDataList tiles;
  TObjectDataList objects;
  std::unique_ptr<TMap> map;
  std::unique_ptr<WorldContext> context;
  std::unique_ptr<TZnManager> manager;
  std::vector<TZnChar*> walkers;
  TAppearance missile;
};

void BM_WorldUpdateAndDraw(benchmark::State& state) {
  BusyWorld world;
  // These ticks run outside the timed loop, so first-use costs and the initial launch stay out of
  // the result.
  for (int i = 0; i < 5; ++i) world.Tick();
  for (auto _ : state) {
    world.Tick();
    benchmark::DoNotOptimize(world.scene.scene.BackBuffer().Bits());
  }
  // Read once after the loop, so it shows the population at the end of the run, including missiles
  // still in flight.
  state.counters["objects"] = static_cast<double>(world.manager->Objects().size());
}
BENCHMARK(BM_WorldUpdateAndDraw)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_ReferenceBusyFrame(benchmark::State& state) {
  // Uses a scene of its own, so nothing drawn by the world benchmark carries over.
  BusyScene busy(BusyWorld::BusyData());
  for (int i = 0; i < 3; ++i) busy.Frame();
  for (auto _ : state) {
    busy.Frame();
    benchmark::DoNotOptimize(busy.screen.data());
  }
}
BENCHMARK(BM_ReferenceBusyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_MemcpyFrame(benchmark::State& state) {
  // One frame is 640 * 360 * 2 = 460800 bytes. Both vectors are filled here, so their memory has
  // been touched before timing starts.
  std::vector<uint16_t> from(640 * 360, 0x1234), to(640 * 360);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vh::bench

BENCHMARK_MAIN();
