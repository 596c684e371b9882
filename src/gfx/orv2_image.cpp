#include "gfx/orv2_image.h"

#include <algorithm>
#include <new>

#include "gfx/image_clip.h"

namespace vh {

int32_t TOrv2Image::PaddedWidth(int32_t width) {
  if (width <= 0) return 0;
  return static_cast<int32_t>(((static_cast<int64_t>(width) * 8 + 31) / 32) * 4);
}

TOrv2Image::TOrv2Image(int32_t width, int32_t height, int32_t offset_x, int32_t offset_y)
    : OffsetX(offset_x), OffsetY(offset_y), is555_(PixelFormatIs555()) {
  width_ = PaddedWidth(width);
  height_ = std::max<int32_t>(height, 0);
  try {
    bits_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  } catch (const std::bad_alloc&) {
    throw ImageAllocError();
  } catch (const std::length_error&) {
    throw ImageAllocError();
  }
}

bool TOrv2Image::SetSize(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return false;
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > bits_.size()) return false;
  width_ = width;
  height_ = height;
  InvalidateSpans();
  return true;
}

uint16_t TOrv2Image::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return bits_[static_cast<size_t>(y) * width_ + x];
}

void TOrv2Image::SetPixel(int32_t x, int32_t y, uint16_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  InvalidateSpans();
  bits_[static_cast<size_t>(y) * width_ + x] = value;
}

void TOrv2Image::Clear(uint16_t color) {
  InvalidateSpans();
  std::fill_n(bits_.begin(), static_cast<size_t>(width_) * height_, color);
}

void TOrv2Image::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint16_t color) {
  ClipBox box = ClipPlacement(left, top, static_cast<int64_t>(right) - left,
                              static_cast<int64_t>(bottom) - top, width_, height_);
  if (box.empty()) return;
  InvalidateSpans();
  for (int32_t row = 0; row < box.h; ++row) {
    uint16_t* d = bits_.data() + static_cast<size_t>(box.dst_y + row) * width_ + box.dst_x;
    std::fill_n(d, box.w, color);
  }
}

void TOrv2Image::HLine(int32_t x, int32_t y, int32_t length, uint16_t color) {
  if (x < 0 || y < 0 || y >= height_) return;
  if (static_cast<int64_t>(x) + length >= width_) return;
  if (length <= 0) return;
  InvalidateSpans();
  std::fill_n(bits_.data() + static_cast<size_t>(y) * width_ + x, length, color);
}

void TOrv2Image::VLine(int32_t x, int32_t y, int32_t length, uint16_t color) {
  if (x < 0 || x >= width_ || y < 0) return;
  if (static_cast<int64_t>(y) + length >= height_) return;
  InvalidateSpans();
  for (int32_t i = 0; i < length; ++i) bits_[static_cast<size_t>(y + i) * width_ + x] = color;
}

}  // namespace vh
