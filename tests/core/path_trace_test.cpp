#include "core/path_trace.h"
#include "core/input_world.h"
#include "platform/fake/fake_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

// A walk grid from rows of text: '#' blocks, anything else is walkable; outside blocks.
struct Grid {
  std::vector<std::string> rows;
  bool operator()(uint16_t x, uint16_t y) const {
    if (y >= rows.size() || x >= rows[y].size()) return false;
    return rows[y][x] != '#';
  }
};

struct TraceCase {
  const char* name;
  std::vector<std::string> rows;
  uint16_t from_x, from_y, to_x, to_y;
  int32_t ccw_length;
  uint16_t ccw_dir;
  int32_t cw_length;
  uint16_t cw_dir;
};

TEST(PathTraceTest, BothRotations) {
  const std::vector<TraceCase> cases = {
      {"open ground, straight east", {"......", "......"}, 0, 0, 4, 0, 4, 2, 4, 2},
      {"diagonal first, then straight", {"......", "......", "......"}, 0, 0, 4, 2, 4, 3, 4, 3},
      {"at the goal", {"..."}, 1, 0, 1, 0, 0, kNoDirection, 0, kNoDirection},
      // A wall east of the start: counter-clockwise goes round by the north, clockwise by
      // the south; the south way is longer because the wall reaches further down.
      {"wall in the way", {".....", "..#..", "..#..", "..#..", "....."}, 1, 1, 3, 1, 2, 1, 6, 4},
      // The goal is an obstacle: reached from the cell next to it.
      {"obstacle goal", {".....", "...#."}, 0, 1, 3, 1, 2, 2, 2, 2},
      {"start walled in", {"###", "#.#", "###", "..."}, 1, 1, 1, 3, kNoWay, 4, kNoWay, 4},
      // An enclosed goal keeps both traces circling until they give up.
      {"enclosed goal",
       {".......", ".......", "..###..", "..#.#..", "..###..", ".......", "......."},
       0,
       0,
       3,
       3,
       kNoWay,
       3,
       kNoWay,
       3},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Grid grid{c.rows};
    const TraceResult ccw =
        TracePath(grid, c.from_x, c.from_y, c.to_x, c.to_y, Rotation::kCounterClockwise);
    const TraceResult cw =
        TracePath(grid, c.from_x, c.from_y, c.to_x, c.to_y, Rotation::kClockwise);
    EXPECT_EQ(ccw.Length, c.ccw_length);
    EXPECT_EQ(ccw.FirstDir, c.ccw_dir);
    EXPECT_EQ(cw.Length, c.cw_length);
    EXPECT_EQ(cw.FirstDir, c.cw_dir);
  }
}

TEST(PathTraceTest, LongWaysGiveUpAt150) {
  Grid grid;
  grid.rows.assign(1, std::string(200, '.'));
  EXPECT_EQ(TracePath(grid, 0, 0, 149, 0, Rotation::kClockwise).Length, 149);
  EXPECT_EQ(TracePath(grid, 0, 0, 150, 0, Rotation::kClockwise).Length, kNoWay);
}

TEST(PathTraceTest, IsReached) {
  const Grid grid{{"..#", "..."}};
  EXPECT_TRUE(IsReached(grid, 1, 1, 1, 1));
  EXPECT_TRUE(IsReached(grid, 1, 0, 2, 0));   // next to an obstacle goal
  EXPECT_TRUE(IsReached(grid, 1, 1, 2, 0));   // diagonally next to it
  EXPECT_FALSE(IsReached(grid, 0, 1, 1, 1));  // next to a free goal
  EXPECT_FALSE(IsReached(grid, 0, 0, 2, 0));  // two cells from the obstacle
}

TEST(PathTraceTest, TurnsAgreeWithDirectionArithmetic) {
  for (uint16_t dir = 0; dir < 8; ++dir) {
    EXPECT_EQ(TurnDirection(dir, Rotation::kClockwise), NextDirection(dir));
    EXPECT_EQ(TurnDirection(dir, Rotation::kCounterClockwise), PrevDirection(dir));
  }
}

TEST(PathTraceTest, WalkGridAgreesWithTheMap) {
  FakeClock clock(1000);
  testing::InputWorld world(clock);
  auto set = NewTileSet(1, 1, 2, 1, 32, 24);
  set->Attributes = {0, 1};
  world.tiles.Add(std::move(set));
  TMapFile file;
  file.Width = 30;
  file.Height = 20;
  for (int32_t y = 0; y < file.Height; ++y) {
    for (int32_t x = 0; x < file.Width; ++x) {
      TMapCellRecord cell;
      cell.Group = 1;
      cell.SetNo = 1;
      cell.Tile = (x * 7 + y * 3) % 5 == 0 ? 1 : 0;  // blocking tiles here and there
      file.Cells.push_back(cell);
    }
  }
  for (int32_t i = 0; i < 20; ++i) {
    TMapObjectPlacement wall;
    wall.X = (i * 11) % 30;
    wall.Y = (i * 7) % 20;
    wall.SetName("wall");
    file.Placements.push_back(wall);
  }
  world.files.Put("map\\grid.map", WriteMapFile(file));
  world.map->SelectMap("map\\grid.map");
  const WalkGrid grid(world.map.get());
  int walkable = 0;
  for (int32_t y = 0; y < 260; ++y) {
    for (int32_t x = 0; x < 260; ++x) {
      ASSERT_EQ(grid(static_cast<uint16_t>(x), static_cast<uint16_t>(y)),
                world.map->IsWalkable(x, y))
          << x << "," << y;
      walkable += grid(static_cast<uint16_t>(x), static_cast<uint16_t>(y)) ? 1 : 0;
    }
  }
  EXPECT_FALSE(grid(65535, 0));
  EXPECT_GT(walkable, 300);
  EXPECT_LT(walkable, 600);
  EXPECT_FALSE(WalkGrid(nullptr)(0, 0));
}

}  // namespace
}  // namespace vh
