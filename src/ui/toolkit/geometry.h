#pragma once
#include <algorithm>

namespace vh {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// An axis-aligned rectangle: left, top, width, height. A rectangle with no width or no height
// is empty and contains no point.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }    // one past the last column
  int Bottom() const { return y + height; }  // one past the last row
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(Point p) const {
    return !Empty() && p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom();
  }
  Rect Translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
  // The common part of two rectangles; an empty rectangle when they do not overlap.
  Rect Intersected(const Rect& o) const {
    const int left = std::max(x, o.x);
    const int top = std::max(y, o.y);
    const int right = std::min(Right(), o.Right());
    const int bottom = std::min(Bottom(), o.Bottom());
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect United(const Rect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    const int left = std::min(x, o.x);
    const int top = std::min(y, o.y);
    return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
  }
  bool ContainsRect(const Rect& o) const {
    return o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vh
