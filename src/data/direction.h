#pragma once
#include <cstdint>

namespace vh {

// Directions 0..7 clockwise from north (0 north, 2 east, 4 south, 6 west); 8 means none.
// Map rows grow downwards, so north is towards smaller y.
inline constexpr uint16_t kNoDirection = 8;

// Angles are whole degrees 0..359 clockwise from north (a compass bearing with y downwards).

// Cell steps of directions 0..7, and none for 8. Inline: the path traces call these in their
// inner loop.
inline constexpr int8_t kDirectionStepX[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
inline constexpr int8_t kDirectionStepY[9] = {-1, -1, 0, 1, 1, 1, 0, -1, 0};

// Moves (x, y) one cell in dir; a dir outside 0..7 leaves them unchanged. Coordinates wrap as
// unsigned 16-bit values.
inline void StepInDirection(uint16_t dir, uint16_t& x, uint16_t& y) {
  if (dir > kNoDirection) return;
  x = static_cast<uint16_t>(x + kDirectionStepX[dir]);
  y = static_cast<uint16_t>(y + kDirectionStepY[dir]);
}
// (dir + 1) mod 8 for 0..7, else 8.
inline uint16_t NextDirection(uint16_t dir) {
  return dir > 7 ? kNoDirection : static_cast<uint16_t>((dir + 1) & 7);
}
// (dir + 7) mod 8 for 0..7, else 8.
inline uint16_t PrevDirection(uint16_t dir) {
  return dir > 7 ? kNoDirection : static_cast<uint16_t>((dir + 7) & 7);
}
// Direction from cell 1 to cell 2 by the signs of the differences; 8 when equal.
inline uint16_t DirectionTo(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  // Indexed by (sy + 1) * 3 + (sx + 1).
  static constexpr uint16_t kBySigns[9] = {7, 0, 1, 6, kNoDirection, 2, 5, 4, 3};
  const int sx = (x1 < x2) - (x1 > x2);
  const int sy = (y1 < y2) - (y1 > y2);
  return kBySigns[(sy + 1) * 3 + (sx + 1)];
}
// Direction from point 1 to point 2 by 45 degree sectors of the angle; 4 when equal.
uint16_t DirectionByAngle(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// Compass bearing 0..359 from point 1 towards point 2.
uint16_t Bearing(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The direction whose 45 degree sector holds angle; 360 and above give 0.
uint16_t BearingToDir(uint16_t angle);
// Moves (x, y) distance pixels along angle, each step rounded to nearest (halves to even).
void MovePoint(uint16_t angle, uint16_t distance, int32_t& x, int32_t& y);
// Current turned towards target by at most max_step degrees the shorter way; 0..359.
uint16_t TurnToward(uint16_t current, uint16_t target, uint16_t max_step);

}  // namespace vh
