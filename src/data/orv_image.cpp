#include "data/orv_image.h"

#include <algorithm>

#include "data/image_clip.h"
#include "data/orv2_image.h"

namespace vh {

TOrvImage::TOrvImage(int32_t width, int32_t height, int32_t offset_x, int32_t offset_y)
    : OffsetX(offset_x),
      OffsetY(offset_y),
      width_(TOrv2Image::PaddedWidth(width)),
      height_(std::max<int32_t>(height, 0)),
      bits_(static_cast<size_t>(width_) * static_cast<size_t>(height_), FillValue) {}

uint8_t TOrvImage::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return bits_[static_cast<size_t>(y) * width_ + x];
}

void TOrvImage::Clear(uint8_t value) {
  std::fill(bits_.begin(), bits_.end(), value);
}

void TOrvImage::DrawMin(const TOrvImage* src, int32_t x, int32_t y) {
  if (src == nullptr) return;
  ClipBox box = ClipPlacement(x, y, src->width_, src->height_, width_, height_);
  if (box.empty()) return;
  const uint8_t* s = src->bits_.data() + static_cast<size_t>(box.src_y) * src->width_ + box.src_x;
  uint8_t* d = bits_.data() + static_cast<size_t>(box.dst_y) * width_ + box.dst_x;
  for (int32_t row = 0; row < box.h; ++row, s += src->width_, d += width_)
    for (int32_t i = 0; i < box.w; ++i) d[i] = std::min(d[i], s[i]);
}

}  // namespace vh
