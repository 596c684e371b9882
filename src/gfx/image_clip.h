#pragma once
#include <algorithm>
#include <cstdint>

namespace vh {

// The part of a source rectangle placed at (x, y) that lies inside a target of the given size.
// Empty when w or h is 0. Arithmetic is 64-bit so no position or size can overflow.
struct ClipBox {
  int32_t dst_x = 0, dst_y = 0;  // first target pixel
  int32_t src_x = 0, src_y = 0;  // matching source pixel
  int32_t w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

inline ClipBox ClipPlacement(int64_t x, int64_t y, int64_t src_w, int64_t src_h, int64_t dst_w,
                             int64_t dst_h) {
  ClipBox box;
  int64_t left = std::max<int64_t>(x, 0);
  int64_t top = std::max<int64_t>(y, 0);
  int64_t right = std::min<int64_t>(x + src_w, dst_w);   // exclusive
  int64_t bottom = std::min<int64_t>(y + src_h, dst_h);  // exclusive
  if (right <= left || bottom <= top) return box;
  box.dst_x = static_cast<int32_t>(left);
  box.dst_y = static_cast<int32_t>(top);
  box.src_x = static_cast<int32_t>(left - x);
  box.src_y = static_cast<int32_t>(top - y);
  box.w = static_cast<int32_t>(right - left);
  box.h = static_cast<int32_t>(bottom - top);
  return box;
}

}  // namespace vh
