#pragma once
#include <cstdint>
#include <vector>

namespace vh::seeds {

// An RGB picture, 3 bytes a pixel, rows top first.
struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
};

// Decodes a JPEG into RGB; an empty picture when it cannot.
Rgb DecodeRgb(const std::vector<uint8_t>& jpeg);
// The part of a picture from (x, y), width x height (clamped to the picture).
Rgb Crop(const Rgb& picture, int x, int y, int width, int height);

// The ways a JPEG can be written, so that the decoder's paths are all reached.
struct JpegStyle {
  bool progressive = false;
  bool grey = false;
  bool full_chroma = false;  // 4:4:4 instead of 4:2:0
  int restart_rows = 0;      // a restart marker every so many MCU rows (0: none)
  bool arithmetic = false;
  int quality = 75;
};
std::vector<uint8_t> EncodeRgb(const Rgb& picture, const JpegStyle& style);

}  // namespace vh::seeds
