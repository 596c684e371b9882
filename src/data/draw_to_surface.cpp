#include "data/draw_to_surface.h"

#include <cstring>

#include "data/image_clip.h"
#include "data/orv2_image.h"

namespace vh {

void DrawToWindow(const Surface16& surface, int32_t x, int32_t y, const TOrv2Image* image) {
  if (image == nullptr || surface.pixels == nullptr) return;
  if (surface.pitch_bytes < surface.width * 2 || surface.pitch_bytes % 2 != 0) return;
  ClipBox box = ClipPlacement(x, y, image->Width(), image->Height(), surface.width, surface.height);
  if (box.empty()) return;
  const int32_t pitch = surface.pitch_bytes / 2;
  const uint16_t* s = image->Bits() + static_cast<size_t>(box.src_y) * image->Width() + box.src_x;
  uint16_t* d = surface.pixels + static_cast<size_t>(box.dst_y) * pitch + box.dst_x;
  for (int32_t row = 0; row < box.h; ++row, s += image->Width(), d += pitch) {
    if (image->Is555()) {
      std::memcpy(d, s, static_cast<size_t>(box.w) * sizeof(uint16_t));
    } else {
      for (int32_t i = 0; i < box.w; ++i) {
        Rgb5 c = SplitRGB565(s[i]);
        d[i] = RGB555(c.R, c.G, c.B);
      }
    }
  }
}

}  // namespace vh
