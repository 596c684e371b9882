#pragma once
#include <cstdint>
#include <vector>

namespace vh {

// An 8-bit single-channel image (the scene's light maps): Width (rounded up to a multiple of
// 4) x Height bytes, row-major, top row first.
class TOrvImage {
 public:
  TOrvImage(int32_t width, int32_t height, int32_t offset_x = 0, int32_t offset_y = 0);

  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  static constexpr uint8_t FillValue = 0;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint8_t* Bits() { return bits_.data(); }
  const uint8_t* Bits() const { return bits_.data(); }
  // Value at (x, y); 0 outside.
  uint8_t Pixel(int32_t x, int32_t y) const;

  void Clear(uint8_t value);
  // Every overlapping target byte becomes the smaller of itself and src's byte (clipped as
  // the 16-bit image's draws are). Nothing for a null source.
  void DrawMin(const TOrvImage* src, int32_t x, int32_t y);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> bits_;
};

}  // namespace vh
