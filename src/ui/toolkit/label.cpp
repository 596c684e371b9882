/*
 * Draws one caption at a position worked out anew at each paint from the measured text and the
 * label's size. The setters only store a value and invalidate, so no layout is kept.
 */
#include "ui/toolkit/label.h"

#include "ui/toolkit/painter.h"

namespace vh {

Label::Label(std::string name) : Control(std::move(name)) {}

void Label::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Invalidate();
}

void Label::SetAlignment(TextAlign alignment) {
  alignment_ = alignment;
  Invalidate();
}

void Label::SetLayout(TextLayout layout) {
  layout_ = layout;
  Invalidate();
}

void Label::SetTextColor(uint16_t color) {
  text_color_ = color;
  Invalidate();
}

void Label::PaintCaption(Painter& painter) {
  if (caption_.empty()) return;
  const Size size = painter.MeasureText(font(), caption_);
  int x = 0;
  // A caption wider than the label starts left of it: 120 pixels in a width of 100 gives -10
  // centred and -20 right-aligned.
  if (alignment_ == TextAlign::kCenter) x = (width() - size.width) / 2;
  if (alignment_ == TextAlign::kRight) x = width() - size.width;
  const int y = layout_ == TextLayout::kCenter ? (height() - size.height) / 2 : 0;
  painter.DrawText(x, y, font(), caption_, text_color_);
}

void Label::OnPaint(Painter& painter) {
  PaintCaption(painter);
  Control::OnPaint(painter);
}

}  // namespace vh
