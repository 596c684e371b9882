#pragma once
#include <cstdint>

namespace vh {

class TOrv2Image;

// A 16-bit 5-5-5 destination surface: rows of pitch_bytes, width x height pixels.
struct Surface16 {
  uint16_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch_bytes = 0;
};

// Hands an image to a window's surface: copies it with its top-left at (x, y), clipped to the
// surface, as 5-5-5 pixels (an image made in the 5-6-5 setting is converted). Nothing for a
// null image or surface.
void DrawToWindow(const Surface16& surface, int32_t x, int32_t y, const TOrv2Image* image);

}  // namespace vh
