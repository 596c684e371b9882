/*
 * Binds the header's wall-following templates to a real map: each overload builds a temporary
 * WalkGrid from the map's current slot and runs the search on it, so nothing is kept between
 * calls.
 */
#include "core/path_trace.h"

#include "data/map.h"

#include <algorithm>

namespace vh {

WalkGrid::WalkGrid(const TMap* map) {
  if (map == nullptr) return;
  const TMapSlot& slot = map->Current();
  // The pointer is borrowed from the slot, so the grid must not outlive it.
  cells_ = &slot.WalkCells;
  // Coordinates past the grid are outside every map.
  width_ = static_cast<uint32_t>(std::clamp<int32_t>(slot.MapWidth, 0, kGridSide));
  height_ = static_cast<uint32_t>(std::clamp<int32_t>(slot.MapHeight, 0, kGridSide));
}

TraceResult TracePath(const TMap& map, uint16_t x, uint16_t y, uint16_t to_x, uint16_t to_y,
                      Rotation rotation) {
  return TracePath(WalkGrid(&map), x, y, to_x, to_y, rotation);
}

bool IsReached(const TMap& map, uint16_t x, uint16_t y, uint16_t to_x, uint16_t to_y) {
  return IsReached(WalkGrid(&map), x, y, to_x, to_y);
}

}  // namespace vh
