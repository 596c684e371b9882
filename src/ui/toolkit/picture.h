#pragma once
#include "gfx/surface16.h"
#include "ui/toolkit/control.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vh {

class Painter;

// A decoded picture in 5-5-5 pixels, row-major, top row first, width pixels per row.
struct Bitmap555 {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }
  ConstSurface16 View() const { return {pixels.data(), width, height, width}; }
};

// Shows a picture with its top-left corner at the control's top-left corner, clipped to the
// control, not scaled. Without a picture it paints nothing of its own (what lies below, or
// its colour when opaque, shows).
class Picture : public Control {
 public:
  explicit Picture(std::string name = {});

  const Bitmap555& bitmap() const { return bitmap_; }
  bool HasPicture() const { return !bitmap_.Empty(); }
  // A bitmap whose pixel count does not match its size is refused (the picture is cleared).
  void SetBitmap(Bitmap555 bitmap);
  void ClearBitmap();

  void OnPaint(Painter& painter) override;

 private:
  Bitmap555 bitmap_;
};

}  // namespace vh
