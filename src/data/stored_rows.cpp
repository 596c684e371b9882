#include "data/library_limits.h"
#include "gfx/orv2_image.h"

namespace vh {

void PlaceStoredRows(TOrv2Image& image, const uint8_t* bytes, int32_t stored_width,
                     int32_t height) {
  uint16_t* bits = image.Bits();
  const int32_t row_length = image.Width();
  for (int32_t y = 0; y < height && y < image.Height(); ++y) {
    uint16_t* row = bits + static_cast<size_t>(y) * row_length;
    const uint8_t* in = bytes + static_cast<size_t>(y) * stored_width * 2;
    for (int32_t x = 0; x < stored_width && x < row_length; ++x)
      row[x] = static_cast<uint16_t>(in[2 * x] | (in[2 * x + 1] << 8));
  }
}

}  // namespace vh
