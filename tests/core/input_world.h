#pragma once
// A small world for the input tests: the world tests' world on the given clock, with a 40 x 40
// map whose walls are one-cell map objects made current at once, and the view pixels of cells.
#include "world/world_env.h"

#include <utility>
#include <vector>

namespace vh::testing {

struct InputWorld : test::WorldEnv {
  explicit InputWorld(FakeClock& clock_in) : WorldEnv(clock_in, {"none.atz", "n005.atz"}) {
    Walls({});
  }

  // Makes a 40 x 40 map with walls on the given cells current.
  void Walls(const std::vector<std::pair<int32_t, int32_t>>& walls) { MapWithWalls(walls); }

  // The view pixel over the middle of a cell, and the one over a character standing there.
  std::pair<int32_t, int32_t> CellPixel(int32_t x, int32_t y) const {
    return {32 * x + 16 - canvas.ViewCenterX() + 320, 24 * y + 12 - canvas.ViewCenterY() + 180};
  }
  std::pair<int32_t, int32_t> CharacterPixel(int32_t x, int32_t y) const {
    return {32 * x + 16 - canvas.ViewCenterX() + 320, 24 * y - 20 - canvas.ViewCenterY() + 180};
  }
};

}  // namespace vh::testing
