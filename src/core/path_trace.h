#pragma once
#include "data/direction.h"
#include "data/map.h"  // the walk grid (TMapSlot, cell words)

#include <cstddef>
#include <cstdint>

namespace vh {

// Which way a wall-following trace turns when the direct step is blocked.
enum class Rotation : uint8_t { kCounterClockwise, kClockwise };

// A trace's outcome: its length in steps (0 at the goal, kNoWay when there is none) and the
// direction of its first step.
struct TraceResult {
  int32_t Length = 0;
  uint16_t FirstDir = kNoDirection;
};

// A trace of this length, or one whose start is blocked all round, finds no way.
inline constexpr int32_t kNoWay = 150;

// The current map's walk test (TMap::IsWalkable: inside the map, no blocking tile, no map
// object) read straight from its walk grid, so that the traces' inner loop inlines it. Without
// a map nothing can be walked on.
class WalkGrid {
 public:
  explicit WalkGrid(const TMap* map);
  bool operator()(uint16_t x, uint16_t y) const {
    return cells_ != nullptr && x < width_ && y < height_ &&
           ((*cells_)[static_cast<size_t>(y) * kGridSide + x] &
            (kCellObjectBit | kCellBlockedBit)) == 0;
  }

 private:
  const CellGrid* cells_ = nullptr;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};

// NextDirection or PrevDirection for dir 0..7, without the check for "none".
inline uint16_t TurnDirection(uint16_t dir, Rotation rotation) {
  return static_cast<uint16_t>((dir + (rotation == Rotation::kClockwise ? 1 : 7)) & 7);
}

// At the goal, or next to it in the goal's direction dir when the goal itself cannot be walked
// on (an obstacle counts as reached from next to it).
template <typename Walkable>
bool IsReachedToward(const Walkable& walkable, uint16_t x, uint16_t y, uint16_t dir, uint16_t to_x,
                     uint16_t to_y) {
  if (x == to_x && y == to_y) return true;
  StepInDirection(dir, x, y);
  return x == to_x && y == to_y && !walkable(to_x, to_y);
}

template <typename Walkable>
bool IsReached(const Walkable& walkable, uint16_t x, uint16_t y, uint16_t to_x, uint16_t to_y) {
  return IsReachedToward(walkable, x, y, DirectionTo(x, y, to_x, to_y), to_x, to_y);
}

// Follows walls from (x, y) toward (to_x, to_y) over the walk test alone (nothing else on the
// map counts): each step goes straight for the goal, or turns by one direction at a time the
// given way until a walkable neighbour comes up.
template <typename Walkable>
TraceResult TracePath(const Walkable& walkable, uint16_t x, uint16_t y, uint16_t to_x,
                      uint16_t to_y, Rotation rotation) {
  TraceResult result;
  bool first = true;
  for (;;) {
    const uint16_t straight = DirectionTo(x, y, to_x, to_y);
    if (first) result.FirstDir = straight;
    if (IsReachedToward(walkable, x, y, straight, to_x, to_y)) return result;
    if (++result.Length == kNoWay) return result;
    uint16_t d = straight;
    uint16_t nx = 0;
    uint16_t ny = 0;
    for (;;) {
      nx = x;
      ny = y;
      StepInDirection(d, nx, ny);
      if (walkable(nx, ny)) break;
      d = TurnDirection(d, rotation);
      if (d == straight) {
        result.Length = kNoWay;
        return result;
      }
    }
    if (first) {
      result.FirstDir = d;
      first = false;
    }
    x = nx;
    y = ny;
  }
}

// The same over the map's walk test.
TraceResult TracePath(const TMap& map, uint16_t x, uint16_t y, uint16_t to_x, uint16_t to_y,
                      Rotation rotation);
bool IsReached(const TMap& map, uint16_t x, uint16_t y, uint16_t to_x, uint16_t to_y);

}  // namespace vh
