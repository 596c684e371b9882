#pragma once
#include "gfx/orv2_image.h"
#include "ui/toolkit/label.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vh {

class Painter;

// A label that shows an image of an image library centred on a fill colour, optionally
// recoloured (pure green pixels take the tint's hue). The image is not owned; the label
// keeps a buffer of its own size, made when the image is set and freed when it is taken
// away, so painting never allocates. The picture in the buffer is made when the image, the fill
// colour or the tint is set and kept until one of them or the label's size changes. Painting: the
// ordinary label painting (colour when opaque, caption), then, with an image, the buffer filled
// with FillColor, the image drawn into it centred and clipped, and the buffer shown at (0, 0)
// covering the label; then the paint handler (`handlers.paint`), which panels use to draw over the
// label.
class TILabel : public Label {
 public:
  explicit TILabel(std::string name = {});

  uint16_t FillColor() const { return fill_color_; }
  void SetFillColor(uint16_t color);
  const TOrv2Image* Image() const { return image_; }
  // Frees the old buffer; with an image makes a buffer of the label's current size (kept
  // at that size until the next SetImage) and draws into it at once.
  void SetImage(const TOrv2Image* image);
  // Tint colour in the low 16 bits, 0 = no tint; brightness added when tinting.
  int32_t GreenCol() const { return green_col_; }
  void SetGreenCol(int32_t color);
  int32_t GreenAdd() const { return green_add_; }
  void SetGreenAdd(int32_t add);

  // The label's picture as last drawn; null while no image is set.
  const TOrv2Image* buffer() const { return buffer_.get(); }

  void OnPaint(Painter& painter) override;

 private:
  void RenderBuffer();

  uint16_t fill_color_ = 0;
  const TOrv2Image* image_ = nullptr;
  std::unique_ptr<TOrv2Image> buffer_;
  int32_t green_col_ = 0;
  int32_t green_add_ = 0;
  // The label's size when the buffer's picture was made.
  int rendered_width_ = -1;
  int rendered_height_ = -1;
};

}  // namespace vh
