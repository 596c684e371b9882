#pragma once
#include <cstdint>

namespace vh {

// Colour components of a pixel, each 0..31.
struct Rgb5 {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  friend bool operator==(const Rgb5&, const Rgb5&) = default;
};

// R * 1024 + G * 32 + B: the program-wide 5-5-5 colour word (callers pass 0..31).
constexpr uint16_t RGB555(int r, int g, int b) {
  return static_cast<uint16_t>(r * 1024 + g * 32 + b);
}
constexpr Rgb5 SplitRGB555(uint16_t pixel) {
  return {static_cast<uint8_t>((pixel >> 10) & 31), static_cast<uint8_t>((pixel >> 5) & 31),
          static_cast<uint8_t>(pixel & 31)};
}
constexpr uint16_t RGB565(int r, int g, int b) {
  return static_cast<uint16_t>(r * 2048 + g * 64 + b);
}
// Green is read from bits 6..10; bit 5 is ignored.
constexpr Rgb5 SplitRGB565(uint16_t pixel) {
  return {static_cast<uint8_t>((pixel >> 11) & 31), static_cast<uint8_t>((pixel >> 6) & 31),
          static_cast<uint8_t>(pixel & 31)};
}

// The pixel-format setting: the layout new images (and library images) are created in.
// 5-5-5 unless "bitmask.dat" says otherwise; chosen once at start, before any image exists.
bool PixelFormatIs555();
void SetPixelFormat555(bool is555);

}  // namespace vh
