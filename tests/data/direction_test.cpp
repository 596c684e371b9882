#include "data/direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vh {
namespace {

TEST(Direction, StepInDirectionFollowsTheCompassAndIgnoresBadDirections) {
  struct Case {
    uint16_t dir;
    uint16_t x, y;
  } cases[] = {{0, 5, 4}, {1, 6, 4}, {2, 6, 5}, {3, 6, 6}, {4, 5, 6},
               {5, 4, 6}, {6, 4, 5}, {7, 4, 4}, {8, 5, 5}, {9, 5, 5}};
  for (const Case& c : cases) {
    uint16_t x = 5, y = 5;
    StepInDirection(c.dir, x, y);
    EXPECT_EQ(x, c.x) << "dir " << c.dir;
    EXPECT_EQ(y, c.y) << "dir " << c.dir;
  }
}

TEST(Direction, NextAndPrevWrapAndRejectNone) {
  EXPECT_EQ(NextDirection(7), 0);
  EXPECT_EQ(NextDirection(3), 4);
  EXPECT_EQ(PrevDirection(0), 7);
  EXPECT_EQ(PrevDirection(5), 4);
  EXPECT_EQ(NextDirection(8), 8);
  EXPECT_EQ(PrevDirection(8), 8);
  EXPECT_EQ(NextDirection(0xFFFF), 8);
}

TEST(Direction, DirectionToUsesSignsOfUnsignedDifferences) {
  EXPECT_EQ(DirectionTo(3, 3, 3, 3), 8);
  EXPECT_EQ(DirectionTo(3, 3, 4, 2), 1);
  EXPECT_EQ(DirectionTo(3, 3, 3, 0), 0);
  EXPECT_EQ(DirectionTo(3, 3, 100, 3), 2);
  EXPECT_EQ(DirectionTo(3, 3, 9, 9), 3);
  EXPECT_EQ(DirectionTo(3, 3, 3, 4), 4);
  EXPECT_EQ(DirectionTo(3, 3, 0, 9), 5);
  EXPECT_EQ(DirectionTo(3, 3, 1, 3), 6);
  EXPECT_EQ(DirectionTo(3, 3, 2, 2), 7);
  // 0xFFFF is the largest value, not -1.
  EXPECT_EQ(DirectionTo(0, 0, 0xFFFF, 0), 2);
}

TEST(Direction, DirectionByAngleSectors) {
  struct Case {
    uint16_t x2, y2, dir;
  } cases[] = {
      {10, 10, 4},  // the same point
      {20, 10, 2}, {10, 0, 0},  {0, 10, 6},
      {10, 20, 4}, {20, 14, 2},  // about 21.8 degrees below east
      {20, 15, 3},               // about 26.6 degrees
      {20, 0, 1},  {0, 0, 7},   {0, 20, 5},
      {20, 20, 3}, {0, 11, 6},  // just below west: the last sector (pi) overrides
      {0, 9, 6},                // just above west: the first sector (-pi)
      {4, 0, 7},   {1, 0, 7},   // about -121 and -132 degrees
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectionByAngle(10, 10, c.x2, c.y2), c.dir) << c.x2 << "," << c.y2;
  }
  // Differences are signed: the far edge of the unsigned range is far east, not west.
  EXPECT_EQ(DirectionByAngle(0, 10, 0xFFFF, 10), 2);
  EXPECT_EQ(DirectionByAngle(0xFFFF, 10, 0, 10), 6);
}

TEST(Direction, BearingIsACompassAngle) {
  EXPECT_EQ(Bearing(0, 0, 0, -5), 0);
  EXPECT_EQ(Bearing(0, 0, 5, 0), 90);
  EXPECT_EQ(Bearing(0, 0, 0, 5), 180);
  EXPECT_EQ(Bearing(0, 0, -5, 0), 270);
  EXPECT_EQ(Bearing(0, 0, 5, -5), 45);
  EXPECT_EQ(Bearing(0, 0, -5, -5), 315);
  EXPECT_EQ(Bearing(3, 3, 3, 3), 270);  // atan2(0, 0) = 0, minus a quarter turn
  // 32-bit coordinates far apart must not overflow the difference.
  EXPECT_EQ(Bearing(INT32_MIN, 0, INT32_MAX, 0), 90);
  // 1 east and 114 north is 0.5026 degrees; 1 east and 115 north is 0.4982 degrees.
  EXPECT_EQ(Bearing(0, 0, 1, -114), 1);
  EXPECT_EQ(Bearing(0, 0, 1, -115), 0);
}

TEST(Direction, BearingToDirSectors) {
  struct Case {
    uint16_t angle, dir;
  } cases[] = {{0, 0},   {22, 0},  {23, 1},  {67, 1},  {68, 2},  {112, 2}, {113, 3},
               {157, 3}, {158, 4}, {202, 4}, {203, 5}, {247, 5}, {248, 6}, {292, 6},
               {293, 7}, {337, 7}, {338, 0}, {359, 0}, {360, 0}, {400, 0}, {0xFFFF, 0}};
  for (const Case& c : cases) EXPECT_EQ(BearingToDir(c.angle), c.dir) << c.angle;
}

TEST(Direction, MovePointRoundsEachAxis) {
  struct Case {
    uint16_t angle, distance;
    int32_t dx, dy;
  } cases[] = {{90, 10, 10, 0},
               {45, 10, 7, -7},
               {0, 10, 0, -10},
               {180, 10, 0, 10},
               {270, 10, -10, 0},
               {135, 3, 2, 2},
               {0, 0, 0, 0},
               {30, 1, 0, -1},
               // sin(-30 degrees) is exactly -0.5: halves go to the even number.
               {60, 1, 1, 0},
               {60, 3, 3, -2},
               {60, 5, 4, -2},
               {60, 7, 6, -4}};
  for (const Case& c : cases) {
    int32_t x = 100, y = 200;
    MovePoint(c.angle, c.distance, x, y);
    EXPECT_EQ(x - 100, c.dx) << c.angle << "/" << c.distance;
    EXPECT_EQ(y - 200, c.dy) << c.angle << "/" << c.distance;
  }
}

// Every whole-degree heading (from the worked-out table) and headings past 360 (worked out
// each time), at every distance a missile or its copies move, round as the default rounding
// mode does, halves to the even number.
TEST(Direction, MovePointMatchesTheRoundedSineAndCosine) {
  for (uint16_t angle :
       {0, 1, 30, 45, 59, 60, 89, 90, 135, 179, 180, 210, 270, 300, 359, 360, 390, 720, 65535}) {
    const double theta = angle * std::numbers::pi / 180.0 - std::numbers::pi / 2;
    for (uint16_t distance = 0; distance < 400; ++distance) {
      int32_t x = -7, y = 9;
      MovePoint(angle, distance, x, y);
      EXPECT_EQ(x, -7 + static_cast<int32_t>(std::nearbyint(std::cos(theta) * distance)))
          << angle << "/" << distance;
      EXPECT_EQ(y, 9 + static_cast<int32_t>(std::nearbyint(std::sin(theta) * distance)))
          << angle << "/" << distance;
    }
  }
  int32_t x = 0, y = 0;
  MovePoint(90, 65535, x, y);
  EXPECT_EQ(x, 65535);
  EXPECT_EQ(y, 0);
}

TEST(Direction, TurnTowardTakesTheShorterWayWithoutOvershoot) {
  struct Case {
    uint16_t current, target, step, result;
  } cases[] = {
      {350, 10, 15, 5},    {10, 350, 15, 355},  {5, 200, 30, 335},   {0, 180, 10, 10},
      {100, 105, 30, 105}, {100, 100, 30, 100}, {100, 130, 30, 130}, {100, 131, 30, 130},
      {130, 100, 30, 100}, {131, 100, 30, 101}, {0, 359, 5, 359},    {359, 0, 5, 0},
      {0, 90, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnToward(c.current, c.target, c.step), c.result)
        << c.current << "->" << c.target << " by " << c.step;
  }
}

}  // namespace
}  // namespace vh
