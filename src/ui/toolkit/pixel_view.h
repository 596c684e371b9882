#pragma once
#include <cstdint>

namespace vh {

// A window onto 16-bit 5-5-5 pixels owned elsewhere: row-major, top row first, `stride`
// pixels from one row to the next. The view never frees its pixels.
struct PixelView {
  uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  uint16_t* Row(int y) const { return pixels + static_cast<long>(y) * stride; }
};

struct ConstPixelView {
  const uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  ConstPixelView() = default;
  ConstPixelView(const uint16_t* p, int w, int h, int s)
      : pixels(p), width(w), height(h), stride(s) {}
  ConstPixelView(const PixelView& v)  // NOLINT: a writable view reads as well
      : pixels(v.pixels), width(v.width), height(v.height), stride(v.stride) {}
  const uint16_t* Row(int y) const { return pixels + static_cast<long>(y) * stride; }
};

// Colour word from 5-bit red, green and blue (each 0..31; higher bits are dropped).
constexpr uint16_t Color555(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 31) << 10) | ((g & 31) << 5) | (b & 31));
}

}  // namespace vh
