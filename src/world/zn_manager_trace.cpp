#include "data/map.h"
#include "world/zn_manager.h"

namespace vh {

namespace {
// Ends a walk that cannot leave its cell: when start and target are equal, both distances are 0
// and each step lands on the same cell.
constexpr int kTraceSteps = 2000;
constexpr int64_t kSightCells = 13;
}  // namespace

std::optional<ObjectId> TZnManager::Trace(int32_t from_x, int32_t from_y, int32_t& to_x,
                                          int32_t& to_y, bool stop_on_target,
                                          bool find_character) const {
  const int64_t dx = (static_cast<int64_t>(to_x) - from_x) * 32;
  const int64_t dy = (static_cast<int64_t>(to_y) - from_y) * 24;
  int64_t prev_x = from_x;
  int64_t prev_y = from_y;
  int64_t cx = from_x;
  int64_t cy = from_y;
  std::optional<ObjectId> hit;
  for (int i = 1; i <= kTraceSteps; ++i) {
    cx = (static_cast<int64_t>(to_x) * 32 - (dx - dx * i / 15) + 16) / 32;
    cy = (static_cast<int64_t>(to_y) * 24 - (dy - dy * i / 15) + 12) / 24;
    // Steps often fall on the cell of the step before, which has passed every test below
    // already (the target's own cell ends the walk when it is the goal).
    if (i > 1 && cx == prev_x && cy == prev_y) continue;
    if (stop_on_target && cx == to_x && cy == to_y) break;
    if (cx < 0 || cy < 0) {
      cx = prev_x;
      cy = prev_y;
      break;
    }
    const int64_t ex = cx - from_x;
    const int64_t ey = cy - from_y;
    if (ex * ex + ey * ey >= kSightCells * kSightCells) break;
    if (context_.map == nullptr ||
        !context_.map->IsSeeThrough(static_cast<int32_t>(cx), static_cast<int32_t>(cy)))
      break;
    if (find_character) {
      const TZnBasic* other = FindAt(static_cast<int32_t>(cx), static_cast<int32_t>(cy), kKindChar);
      if (other != nullptr && other->Id() != my_id_) {
        hit = other->Id();
        break;
      }
    }
    prev_x = cx;
    prev_y = cy;
  }
  to_x = static_cast<int32_t>(cx);
  to_y = static_cast<int32_t>(cy);
  return hit;
}

void TZnManager::TraceSight(int32_t from_x, int32_t from_y, int32_t& to_x, int32_t& to_y) const {
  Trace(from_x, from_y, to_x, to_y, true, false);
}

std::optional<ObjectId> TZnManager::TraceTarget(int32_t from_x, int32_t from_y, int32_t& to_x,
                                                int32_t& to_y) const {
  return Trace(from_x, from_y, to_x, to_y, false, true);
}

}  // namespace vh
