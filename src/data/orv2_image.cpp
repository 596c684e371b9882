#include "data/orv2_image.h"

#include <algorithm>
#include <new>

#include "data/image_clip.h"

namespace vh {

int32_t TOrv2Image::PaddedWidth(int32_t width) {
  if (width <= 0) return 0;
  // Width 5 gives 71 / 32 = 2, hence 8; the 64-bit product keeps width * 8 from overflowing.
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
  // Checked against the allocation, not the current size, so a shrunken image can grow back. The
  // width is not padded here and no pixels move, so a new width regroups the old contents into
  // different rows.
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
  // Elements past Width x Height, left over after a smaller SetSize, keep their values.
  std::fill_n(bits_.begin(), static_cast<size_t>(width_) * height_, color);
}

void TOrv2Image::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint16_t color) {
  // Widened before subtracting, as right - left can exceed 32 bits.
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
  // At width 8, x = 4 draws length 3 (columns 4..6) but not 4.
  if (static_cast<int64_t>(x) + length >= width_) return;
  if (length <= 0) return;
  InvalidateSpans();
  std::fill_n(bits_.data() + static_cast<size_t>(y) * width_ + x, length, color);
}

void TOrv2Image::VLine(int32_t x, int32_t y, int32_t length, uint16_t color) {
  if (x < 0 || x >= width_ || y < 0) return;
  // The 64-bit sum cannot wrap, so an oversized length is rejected here.
  if (static_cast<int64_t>(y) + length >= height_) return;
  InvalidateSpans();
  for (int32_t i = 0; i < length; ++i) bits_[static_cast<size_t>(y + i) * width_ + x] = color;
}

void TOrv2Image::PrepareSpans() const {
  if (spans_valid_) return;
  if (width_ > 0xFFFF) return;  // runs are stored as 16-bit positions
  span_rows_.resize(static_cast<size_t>(height_) + 1);
  span_runs_.clear();
  const bool has_key = transparent_color_ <= 0xFFFF;
  const uint16_t key = static_cast<uint16_t>(transparent_color_);
  for (int32_t row = 0; row < height_; ++row) {
    span_rows_[row] = static_cast<uint32_t>(span_runs_.size());
    const uint16_t* s = bits_.data() + static_cast<size_t>(row) * width_;
    int32_t col = 0;
    while (col < width_) {
      while (col < width_ && has_key && s[col] == key) ++col;
      if (col >= width_) break;
      int32_t start = col;
      while (col < width_ && !(has_key && s[col] == key)) ++col;
      span_runs_.push_back(static_cast<uint16_t>(start));
      span_runs_.push_back(static_cast<uint16_t>(col - start));
    }
  }
  span_rows_[height_] = static_cast<uint32_t>(span_runs_.size());
  uint64_t opaque = 0;
  for (size_t r = 1; r < span_runs_.size(); r += 2) opaque += span_runs_[r];
  // Copying runs beats testing every pixel when they skip most of the picture, or when they
  // are long (20 pixels on average): then a run costs little more than its bytes.
  const uint64_t runs = span_runs_.size() / 2;
  spans_pay_off_ = opaque * 3 < static_cast<uint64_t>(width_) * height_ || opaque >= 20 * runs;
  spans_valid_ = true;
}

}  // namespace vh
