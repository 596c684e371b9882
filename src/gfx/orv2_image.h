#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "gfx/pixel_format.h"
#include "gfx/surface16.h"

namespace vh {

struct FieldTables;

// Raised when an image's pixels cannot be allocated.
class ImageAllocError : public std::runtime_error {
 public:
  ImageAllocError() : std::runtime_error("TOrv2Image: GemMem Failed for Bits") {}
};

// A 16-bit image: Width x Height pixels, row-major, top row first; 0 is the transparent colour
// unless TransparentColor says otherwise. The layout (5-5-5 or 5-6-5) is taken from the
// pixel-format setting when the image is made.
//
// Every drawing operation clips the placed source against this image and does nothing for an
// absent (null) source. Positions are target pixels; the source's OffsetX/OffsetY are for
// callers that place images around an anchor and are not applied here.
class TOrv2Image {
 public:
  // Width is rounded up to a multiple of 4 (negative sizes count as 0); pixels are 0.
  TOrv2Image(int32_t width, int32_t height, int32_t offset_x = 0, int32_t offset_y = 0);

  // The stored row length for a requested width: ((w * 8 + 31) div 32) * 4.
  static int32_t PaddedWidth(int32_t width);

  bool Is555() const { return is555_; }
  uint16_t PackColor(int r, int g, int b) const {
    return is555_ ? RGB555(r, g, b) : RGB565(r, g, b);
  }
  Rgb5 UnpackColor(uint16_t pixel) const {
    return is555_ ? SplitRGB555(pixel) : SplitRGB565(pixel);
  }

  int32_t OffsetX = 0;
  int32_t OffsetY = 0;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Pixels allocated; Width x Height never exceeds it.
  size_t Capacity() const { return bits_.size(); }
  // Re-uses the buffer for a picture of another size (e.g. a smaller speech bubble). False,
  // and nothing changes, when width x height does not fit the allocation or a size is negative.
  bool SetSize(int32_t width, int32_t height);

  const uint16_t* Bits() const { return bits_.data(); }
  // Writable pixels. Drops the cached opaque runs; a pointer kept from here must not be
  // written after the image has been drawn as a source again.
  uint16_t* Bits() {
    InvalidateSpans();
    return bits_.data();
  }
  // The pixels as a surface (the writable one drops the cached runs, as Bits() does).
  ConstSurface16 View() const { return {bits_.data(), width_, height_, width_}; }
  Surface16 View() {
    InvalidateSpans();
    return {bits_.data(), width_, height_, width_};
  }
  // Pixel (x, y), 0 outside the image.
  uint16_t Pixel(int32_t x, int32_t y) const;
  // Sets pixel (x, y); nothing outside the image.
  void SetPixel(int32_t x, int32_t y, uint16_t value);

  uint32_t TransparentColor() const { return transparent_color_; }
  void SetTransparentColor(uint32_t color) {
    transparent_color_ = color;
    InvalidateSpans();
  }

  void Clear(uint16_t color);
  // Right and Bottom are exclusive; the part inside the image is filled.
  void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t color);
  // Drawn only when x >= 0, 0 <= y < Height and x + length < Width (so a line reaching the
  // last column is not drawn); otherwise nothing.
  void HLine(int32_t x, int32_t y, int32_t length, uint16_t color);
  // Drawn only when 0 <= x < Width, y >= 0 and y + length < Height; otherwise nothing.
  void VLine(int32_t x, int32_t y, int32_t length, uint16_t color);

  // Copies src with its top-left at (x, y); transparent: src pixels equal to its
  // TransparentColor leave the target as it is.
  void Draw(const TOrv2Image* src, int32_t x, int32_t y, bool transparent);
  // Transparent pixels are skipped, pixels equal to key shade the target through table
  // (target := table[target]), all others are copied. fields, when given, is the table's field
  // form (SplitIntoFields), which shades faster where it has one.
  void DrawKeyed(const TOrv2Image* src, int32_t x, int32_t y, uint16_t key,
                 std::span<const uint16_t, 65536> table, const FieldTables* fields = nullptr);
  // Brighten-only blend: for each component where the source is brighter,
  // target := (target * p + source * (100 - p)) div 100, p = percent clamped to 0..100.
  // Source pixels that are transparent or 0x001F are skipped.
  void DrawLighten(const TOrv2Image* src, int32_t x, int32_t y, int32_t percent);
  // Pure green source pixels (R = B = 0) are recoloured by tint with their green as intensity,
  // plus add, in 5-5-5 whatever the layout; other pixels are copied; transparent are skipped.
  void DrawTinted(const TOrv2Image* src, int32_t x, int32_t y, uint16_t tint, uint16_t add);

  // Builds the cache of opaque runs now (library loaders call this); transparent draws of a
  // mostly transparent image, or one of long runs, then copy runs instead of testing every
  // pixel (others use a vector select over whole rows, which is faster for them). Rebuilt on
  // demand after changes.
  void PrepareSpans() const;
  bool HasSpans() const { return spans_valid_; }

 private:
  void InvalidateSpans() {
    spans_valid_ = false;
    clean_draws_ = 0;
  }
  // Opaque runs of a row, as (start, length) pairs.
  std::span<const uint16_t> RowRuns(int32_t row) const {
    return {span_runs_.data() + span_rows_[row], span_rows_[row + 1] - span_rows_[row]};
  }
  // The rows of src placed at (x, y) that overlap this image; the cached runs are kept.
  ClippedRows ClipOnto(const TOrv2Image& src, int32_t x, int32_t y) {
    return ClippedRows({bits_.data(), width_, height_, width_}, x, y, src.View());
  }
  void DrawTransparent(const TOrv2Image& src, int32_t x, int32_t y);
  // Called when src is drawn transparently; builds its runs on the second clean draw.
  static bool UseSpans(const TOrv2Image& src);

  bool is555_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint16_t> bits_;
  uint32_t transparent_color_ = 0;

  mutable bool spans_valid_ = false;
  mutable uint8_t clean_draws_ = 0;
  mutable std::vector<uint32_t> span_rows_;  // Height + 1 indexes into span_runs_
  mutable std::vector<uint16_t> span_runs_;  // (start, length) pairs, row after row
  // The runs beat the select over whole rows only when they skip much of the picture.
  mutable bool spans_pay_off_ = false;
};

}  // namespace vh
