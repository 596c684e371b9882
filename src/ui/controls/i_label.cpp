#include "ui/controls/i_label.h"

#include "gfx/pixel_format.h"
#include "ui/toolkit/painter.h"

#include <utility>

namespace vh {

TILabel::TILabel(std::string name) : Label(std::move(name)) {}

void TILabel::SetFillColor(uint16_t color) {
  fill_color_ = color;
  RenderBuffer();
  Invalidate();
}

void TILabel::SetImage(const TOrv2Image* image) {
  image_ = image;
  buffer_.reset();
  if (image_ != nullptr) buffer_ = std::make_unique<TOrv2Image>(width(), height());
  RenderBuffer();
  Invalidate();
}

void TILabel::SetGreenCol(int32_t color) {
  green_col_ = color;
  RenderBuffer();
  Invalidate();
}

void TILabel::SetGreenAdd(int32_t add) {
  green_add_ = add;
  RenderBuffer();
  Invalidate();
}

void TILabel::RenderBuffer() {
  if (image_ == nullptr || !buffer_) return;
  rendered_width_ = width();
  rendered_height_ = height();
  buffer_->Clear(fill_color_);
  const int32_t x = (width() - image_->Width()) / 2;
  const int32_t y = (height() - image_->Height()) / 2;
  if (green_col_ == 0) {
    buffer_->Draw(image_, x, y, true);
  } else {
    buffer_->DrawTinted(image_, x, y, static_cast<uint16_t>(green_col_),
                        static_cast<uint16_t>(green_add_));
  }
  // The window takes 5-5-5 pixels: a buffer made in the 5-6-5 setting is converted in
  // place, as the hand-over to a window converts it.
  if (!buffer_->Is555()) {
    uint16_t* bits = buffer_->Bits();
    const size_t count = static_cast<size_t>(buffer_->Width()) * buffer_->Height();
    for (size_t i = 0; i < count; ++i) {
      const Rgb5 c = SplitRGB565(bits[i]);
      bits[i] = RGB555(c.R, c.G, c.B);
    }
  }
}

void TILabel::OnPaint(Painter& painter) {
  PaintCaption(painter);
  if (image_ != nullptr && buffer_) {
    // The picture is made again only when the label's size changed since it was made (it
    // centres the image on the label); the setters make it as soon as they change it.
    if (rendered_width_ != width() || rendered_height_ != height()) RenderBuffer();
    painter.Blit(0, 0, std::as_const(*buffer_).View());
  }
  Control::OnPaint(painter);
}

}  // namespace vh
