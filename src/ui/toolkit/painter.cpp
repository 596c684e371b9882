#include "ui/toolkit/painter.h"

#include <algorithm>
#include <cstring>

namespace vh {

Painter::Painter(Surface16 target, TextRenderer* text)
    : target_(target),
      text_(text != nullptr ? text : &NullTextRenderer::Instance()),
      clip_{0, 0, std::max(target.width, 0), std::max(target.height, 0)} {
  // With no pixels the clip is empty, and each primitive stops before it computes a row address.
  if (target_.pixels == nullptr) clip_ = {};
}

Painter Painter::Clipped(const Rect& r) const {
  Painter child = *this;
  const Rect area = r.Translated(origin_.x, origin_.y);
  // The origin is the area's full corner even where the clip cuts it: an area at x = -5 keeps
  // origin -5, so its content is cut off, not shifted.
  child.origin_ = {area.x, area.y};
  child.clip_ = clip_.Intersected(area);
  return child;
}

Painter Painter::Within(const Rect& r) const {
  Painter narrowed = *this;
  narrowed.clip_ = clip_.Intersected(r.Translated(origin_.x, origin_.y));
  return narrowed;
}

void Painter::FillRect(const Rect& r, uint16_t color) {
  const Rect area = r.Translated(origin_.x, origin_.y).Intersected(clip_);
  if (area.Empty()) return;
  for (int row = area.y; row < area.Bottom(); ++row) {
    std::fill_n(target_.Row(row) + area.x, area.width, color);
  }
}

void Painter::HLine(int x, int y, int length, uint16_t color) {
  FillRect({x, y, length, 1}, color);
}

void Painter::VLine(int x, int y, int length, uint16_t color) {
  FillRect({x, y, 1, length}, color);
}

void Painter::DrawFrame(const Rect& r, FrameStyle style, uint16_t light, uint16_t dark) {
  if (r.Empty()) return;
  const uint16_t top_left = style == FrameStyle::kRaised ? light : dark;
  const uint16_t bottom_right = style == FrameStyle::kRaised ? dark : light;
  // The bottom and right lines take the corners they share with the other two.
  HLine(r.x, r.y, r.width - 1, top_left);
  VLine(r.x, r.y, r.height - 1, top_left);
  HLine(r.x, r.Bottom() - 1, r.width, bottom_right);
  VLine(r.Right() - 1, r.y, r.height, bottom_right);
}

template <typename RowOp>
void Painter::BlitRows(int x, int y, ConstSurface16 src, RowOp op) {
  if (clip_.Empty()) return;
  // The clip as a surface of its own, src placed relative to its corner.
  const Surface16 clipped(target_.Row(clip_.y) + clip_.x, clip_.width, clip_.height,
                          target_.stride);
  // The sums are made in 64 bits so that extreme coordinates can't overflow int before clipping.
  ClippedRows(clipped, int64_t{x} + origin_.x - clip_.x, int64_t{y} + origin_.y - clip_.y, src)
      .ForEach(op);
}

void Painter::Blit(int x, int y, ConstSurface16 src) {
  BlitRows(x, y, src, [](uint16_t* dest, const uint16_t* from, int count) {
    std::memmove(dest, from, static_cast<size_t>(count) * sizeof(uint16_t));
  });
}

void Painter::BlitTransparent(int x, int y, ConstSurface16 src) {
  BlitRows(x, y, src, [](uint16_t* dest, const uint16_t* from, int count) {
    for (int i = 0; i < count; ++i) {
      if (from[i] != 0) dest[i] = from[i];
    }
  });
}

Size Painter::MeasureText(const Font& font, std::string_view cp949) const {
  return text_->Measure(font, cp949);
}

void Painter::DrawText(int x, int y, const Font& font, std::string_view cp949, uint16_t color) {
  if (clip_.Empty() || cp949.empty()) return;
  text_->Draw(target_, clip_, origin_.x + x, origin_.y + y, font, cp949, color);
}

}  // namespace vh
