#pragma once
#include <cstddef>
#include <cstdint>

namespace vh {

// Converts 5-5-5 pixels to 32-bit words 0xFFRRGGBB, each 5-bit component c widened to c * 8
// (0 stays 0, 31 becomes 248), the game's rule for its colours on screen; bit 15 is ignored.
// Eight pixels a time with SSE2.
void Convert555To8888(const uint16_t* src, uint32_t* dst, size_t count);

// The same, one pixel at a time: the plain rule the vector path is checked against.
uint32_t Pixel555To8888(uint16_t pixel);

}  // namespace vh
