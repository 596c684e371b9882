/*
 * Holds a bitmap and paints it unscaled at the control's corner, before the base class paints.
 */
#include "ui/toolkit/picture.h"

#include "ui/toolkit/painter.h"

namespace vh {

Picture::Picture(std::string name) : Control(std::move(name)) {}

void Picture::SetBitmap(Bitmap555 bitmap) {
  // Blitting trusts width and height, so a 4 by 3 bitmap must hold exactly 12 pixels.
  const bool sound =
      !bitmap.Empty() && bitmap.pixels.size() ==
                             static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
  bitmap_ = sound ? std::move(bitmap) : Bitmap555{};
  Invalidate();
}

void Picture::ClearBitmap() {
  bitmap_ = {};
  Invalidate();
}

void Picture::OnPaint(Painter& painter) {
  if (HasPicture()) painter.Blit(0, 0, bitmap_.View());
  Control::OnPaint(painter);
}

}  // namespace vh
