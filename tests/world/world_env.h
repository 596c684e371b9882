#pragma once
// A small world: descriptors, sprite libraries, a 40 x 40 map with one wall kind, a recording
// canvas, a fake clock (its own or one it is given) and random source, and the manager over
// them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/map.h"
#include "data/map_file.h"
#include "data/memory_file_source.h"
#include "data/object_data_list.h"
#include "data/tile_data_list.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_random.h"
#include "scene/animater.h"
#include "scene/char_imager.h"
#include "world/world_context.h"
#include "world/world_fixture.h"
#include "world/zn_manager.h"

namespace vh::test {

inline constexpr int32_t kTurnTime = 100;
inline constexpr int32_t kMoveTime = 100;

// Rows for every direction: TURN (1 frame), MOVE (4 frames, offsets leading in from the west
// cell), HIT (3), MAGIC (2), MOVE1 only toward the east; with_turning adds TURNING (2 frames).
inline std::vector<uint8_t> StandardSet(bool with_turning) {
  std::vector<DescriptorRow> rows;
  int key = 1;
  auto add = [&](const std::string& action, int dir, int32_t time,
                 std::vector<std::array<int32_t, 3>> frames) {
    rows.push_back(MakeRow(std::to_string(key++), action, "DR_" + std::to_string(dir), time,
                           std::move(frames)));
  };
  for (int dir = 0; dir < 8; ++dir) {
    add("TURN", dir, kTurnTime, {{dir, 0, 0}});
    add("MOVE", dir, kMoveTime, {{8, -24, 0}, {9, -16, 0}, {10, -8, 0}, {11, 0, 0}});
    add("HIT", dir, 100, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    add("MAGIC", dir, 100, {{4, 0, 0}, {5, 0, 0}});
    if (with_turning) add("TURNING", dir, 100, {{6, 0, 0}, {7, 0, 0}});
  }
  add("MOVE1", 2, kMoveTime, {{1, 0, 0}});
  return DescriptorFile(rows);
}

inline std::array<uint8_t, 20> AnimTable(std::vector<std::pair<uint8_t, uint8_t>> ranges) {
  std::array<uint8_t, 20> table{};
  for (size_t n = 0; n < ranges.size() && n < 10; ++n) {
    table[2 * n] = ranges[n].first;
    table[2 * n + 1] = ranges[n].second;
  }
  return table;
}

// The body every test character wears: appearance with all part bytes 0.
inline constexpr const char* kBodyFile = "sprite\\00000000.Atz";

// The creature sprites the world tests number their creatures by.
inline std::vector<std::string> WorldSprites() {
  return {"none.atz", "e001.atz", "e002.atz", "n005.atz"};
}

struct WorldEnv {
  WorldEnv() : WorldEnv(own_clock_) {}
  // A world on a clock that outlives it, with the creature sprites named in sprites.
  explicit WorldEnv(FakeClock& shared_clock, std::vector<std::string> sprites = WorldSprites())
      : sprite_names(std::move(sprites)), clock(shared_clock) {
    files.Put("0.atd", StandardSet(false));
    files.Put("1.atd", StandardSet(true));
    files.Put(kBodyFile, LibraryFile(12, {12, 20, -6, -20, 0}));
    files.Put("sprite\\none.atz", LibraryFile(1));
    files.Put("sprite\\e001.atz", LibraryFile(10, {8, 8, -4, -4, 0}));
    files.Put("sprite\\e002.atz", LibraryFile(80, {8, 8, -4, -4, 0}));
    files.Put("sprite\\n005.atz", LibraryFile(30, {16, 30, -8, -30, 0}));
    files.Put("Item.Atz", LibraryFile(3, {12, 8, -6, -4, 0}));
    files.Put("magic.Atz", LibraryFile(1));
    imager = std::make_unique<TCharImager>(files, sprite_names, clock, nullptr);
    animater = std::make_unique<TAnimater>(files, nullptr);

    auto wall = NewObjectData("wall", 1, 1, 32, 48, 0, -24);
    wall->Mask = {1};
    objects.Add(std::move(wall));
    TMapFile map_file;
    map_file.Width = 40;
    map_file.Height = 40;
    files.Put("map\\town.map", WriteMapFile(map_file));
    map = std::make_unique<TMap>(tiles, objects, files, nullptr);
    context = std::make_unique<WorldContext>(
        WorldContext{*imager, *animater, canvas, clock, random, map.get(), &objects});
    manager = std::make_unique<TZnManager>(*context);
  }

  // A new map of 40 x 40 cells with walls at the given cells, made current with ChangeMap.
  void MapWithWalls(const std::vector<std::pair<int32_t, int32_t>>& walls) {
    TMapFile map_file;
    map_file.Width = 40;
    map_file.Height = 40;
    for (auto [x, y] : walls) {
      TMapObjectPlacement placement;
      placement.X = x;
      placement.Y = y;
      placement.SetName("wall");
      map_file.Placements.push_back(placement);
    }
    const std::string name = "map\\walls" + std::to_string(++maps) + ".map";
    files.Put(name, WriteMapFile(map_file));
    manager->ChangeMap(name);
  }

  // Advances the clock in steps of step ms up to ms, updating every object at each step.
  void Run(uint32_t ms, uint32_t step = 10) {
    for (uint32_t t = 0; t < ms; t += step) {
      clock.Advance(step);
      manager->UpdateAll(clock.Now());
    }
  }

 private:
  FakeClock own_clock_{1000};  // before the members that use it

 public:
  int maps = 0;
  MemoryFileSource files;
  std::vector<std::string> sprite_names;
  FakeClock& clock;
  FakeRandom random;
  RecordingCanvas canvas;
  std::unique_ptr<TCharImager> imager;
  std::unique_ptr<TAnimater> animater;
  TTileDataList tiles;
  TObjectDataList objects;
  std::unique_ptr<TMap> map;
  std::unique_ptr<WorldContext> context;
  std::unique_ptr<TZnManager> manager;
};

}  // namespace vh::test
