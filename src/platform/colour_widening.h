#pragma once
#include <cstdint>

namespace vh {

// The game's rule for its 5-5-5 colours outside the 16-bit picture: each 5-bit component c
// becomes the 8-bit c * 8 (0 stays 0, 31 becomes 248). The window and the pictures written from
// the screen both widen this way, so that a screenshot holds the colours the player saw.
constexpr uint8_t Widen5To8(unsigned component) {
  return static_cast<uint8_t>((component & 31u) * 8);
}

// A 5-5-5 pixel (red in bits 10-14) as the 32-bit word 0xFFRRGGBB; bit 15 is ignored.
constexpr uint32_t Pixel555To8888(uint16_t pixel) {
  return 0xFF000000u | uint32_t{Widen5To8(pixel >> 10)} << 16 |
         uint32_t{Widen5To8(pixel >> 5)} << 8 | Widen5To8(pixel);
}

}  // namespace vh
