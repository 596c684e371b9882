#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/colour_widening.h"

namespace vh {

// Converts 5-5-5 pixels to 32-bit words 0xFFRRGGBB as Pixel555To8888 does (each 5-bit
// component c widened to c * 8), sixteen pixels a time with AVX2 where the processor has it,
// else eight with SSE2.
void Convert555To8888(const uint16_t* src, uint32_t* dst, size_t count);

}  // namespace vh
