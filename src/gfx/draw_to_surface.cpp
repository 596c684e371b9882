#include "gfx/draw_to_surface.h"

#include <cstring>

#include "gfx/orv2_image.h"

namespace vh {

void DrawToWindow(const Surface16& surface, int32_t x, int32_t y, const TOrv2Image* image) {
  if (image == nullptr || surface.stride < surface.width) return;
  const ClippedRows rows(surface, x, y, image->View());
  if (image->Is555()) {
    rows.ForEach([](uint16_t* d, const uint16_t* s, int32_t n) {
      std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
    });
    return;
  }
  rows.ForEach([](uint16_t* d, const uint16_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      const Rgb5 c = SplitRGB565(s[i]);
      d[i] = RGB555(c.R, c.G, c.B);
    }
  });
}

}  // namespace vh
