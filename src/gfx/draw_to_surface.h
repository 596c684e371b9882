#pragma once
#include <cstdint>

#include "gfx/surface16.h"

namespace vh {

class TOrv2Image;

// Hands an image to a window's 5-5-5 surface: copies it with its top-left at (x, y), clipped
// to the surface, as 5-5-5 pixels (an image made in the 5-6-5 setting is converted). Nothing
// for a null image or surface, or a surface whose rows are shorter than its width.
void DrawToWindow(const Surface16& surface, int32_t x, int32_t y, const TOrv2Image* image);

}  // namespace vh
