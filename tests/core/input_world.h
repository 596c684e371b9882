#pragma once
// A small world for the input tests: the world tests' descriptors and sprite libraries, a
// 40 x 40 map whose walls are one-cell map objects, and a real manager on the given clock.
#include "world/world_env.h"

#include <memory>
#include <utility>
#include <vector>

namespace vh::testing {

struct InputWorld {
  explicit InputWorld(Clock& clock_in) : clock(clock_in) {
    files.Put("0.atd", test::StandardSet(false));
    files.Put("1.atd", test::StandardSet(true));
    files.Put(test::kBodyFile, test::LibraryFile(12, {12, 20, -6, -20, 0}));
    files.Put("sprite\\none.atz", test::LibraryFile(1));
    files.Put("sprite\\n005.atz", test::LibraryFile(30, {16, 30, -8, -30, 0}));
    files.Put("Item.Atz", test::LibraryFile(3, {12, 8, -6, -4, 0}));
    sprite_names = {"none.atz", "n005.atz"};
    imager = std::make_unique<TCharImager>(files, sprite_names, clock, nullptr);
    animater = std::make_unique<TAnimater>(files, nullptr);
    auto wall = NewObjectData("wall", 1, 1, 32, 48, 0, -24);
    wall->Mask = {1};
    objects.Add(std::move(wall));
    map = std::make_unique<TMap>(tiles, objects, files, nullptr);
    context = std::make_unique<WorldContext>(
        WorldContext{*imager, *animater, canvas, clock, random, map.get(), &objects});
    manager = std::make_unique<TZnManager>(*context);
    Walls({});
  }

  // Makes a 40 x 40 map with walls on the given cells current.
  void Walls(const std::vector<std::pair<int32_t, int32_t>>& walls) {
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
    const std::string name = "map\\m" + std::to_string(++maps) + ".map";
    files.Put(name, WriteMapFile(map_file));
    manager->ChangeMap(name);
  }

  // The view pixel over the middle of a cell, and the one over a character standing there.
  std::pair<int32_t, int32_t> CellPixel(int32_t x, int32_t y) const {
    return {32 * x + 16 - canvas.ViewCenterX() + 320, 24 * y + 12 - canvas.ViewCenterY() + 180};
  }
  std::pair<int32_t, int32_t> CharacterPixel(int32_t x, int32_t y) const {
    return {32 * x + 16 - canvas.ViewCenterX() + 320, 24 * y - 20 - canvas.ViewCenterY() + 180};
  }

  Clock& clock;
  int maps = 0;
  MemoryFileSource files;
  std::vector<std::string> sprite_names;
  FakeRandom random;
  test::RecordingCanvas canvas;
  std::unique_ptr<TCharImager> imager;
  std::unique_ptr<TAnimater> animater;
  TTileDataList tiles;
  TObjectDataList objects;
  std::unique_ptr<TMap> map;
  std::unique_ptr<WorldContext> context;
  std::unique_ptr<TZnManager> manager;
};

}  // namespace vh::testing
