#include "kit/png_sheet.h"

#include <algorithm>
#include <utility>

#include "data/png_file.h"
#include "gfx/orv2_image.h"

namespace vh::kit {

std::vector<uint8_t> ContactSheetPng(const std::vector<const TOrv2Image*>& images) {
  constexpr int kGap = 2;
  int widest = 8;
  bool uniform = true;
  for (const TOrv2Image* image : images) {
    if (!image) continue;
    widest = std::max(widest, image->Width());
    if (image->Width() != images.front()->Width() || image->Height() != images.front()->Height())
      uniform = false;
  }
  // Uniform images (sprite frames, glyphs) go in a grid of one direction per row where the
  // count allows; mixed sizes are packed in shelves up to 1024 pixels wide.
  const int count = static_cast<int>(images.size());
  int max_width = std::max(1024, widest + 2 * kGap);
  if (uniform && count > 0 && images.front()) {
    // 16 is tried before 10, so 80 images go 16 to a row and 20 go 10. Images 32 wide at 16 per
    // row need 16 * 34 + 2 = 546 pixels; narrowing max_width to that breaks the row after the
    // sixteenth.
    const int per_row = count % 16 == 0 ? 16 : count % 10 == 0 ? 10 : 0;
    if (per_row) max_width = std::max(max_width, per_row * (widest + kGap) + kGap);
    if (per_row && per_row * (widest + kGap) + kGap < max_width)
      max_width = per_row * (widest + kGap) + kGap;
  }
  std::vector<std::pair<int, int>> place(images.size());
  int x = kGap, y = kGap, row_h = 0, width = kGap;
  for (size_t i = 0; i < images.size(); ++i) {
    const int w = images[i] ? images[i]->Width() : 8, h = images[i] ? images[i]->Height() : 8;
    if (x + w + kGap > max_width && x > kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    place[i] = {x, y};
    x += w + kGap;
    width = std::max(width, x);
    row_h = std::max(row_h, h);
  }
  // An empty list still gives a plain sheet, 2 pixels wide and 4 high.
  const int height = y + row_h + kGap;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 40);
  auto put = [&](int px, int py, uint8_t r, uint8_t g, uint8_t b) {
    const size_t at = (static_cast<size_t>(py) * width + px) * 3;
    rgb[at] = r;
    rgb[at + 1] = g;
    rgb[at + 2] = b;
  };
  for (size_t i = 0; i < images.size(); ++i) {
    const TOrv2Image* image = images[i];
    if (!image) continue;
    const auto [cx, cy] = place[i];
    for (int iy = 0; iy < image->Height(); ++iy)
      for (int ix = 0; ix < image->Width(); ++ix) {
        const uint16_t p = image->Pixel(ix, iy);
        if (p == 0) {
          const uint8_t c = ((ix / 4 + iy / 4) & 1) ? 90 : 120;
          put(cx + ix, cy + iy, c, c, c);
        } else if (p == 0x0421) {
          put(cx + ix, cy + iy, 70, 20, 90);
        } else {
          // Scales 0..31 to 0..255 and drops the fraction: 31 gives 255, 16 gives 131.
          put(cx + ix, cy + iy, static_cast<uint8_t>(((p >> 10) & 31) * 255 / 31),
              static_cast<uint8_t>(((p >> 5) & 31) * 255 / 31),
              static_cast<uint8_t>((p & 31) * 255 / 31));
        }
      }
  }
  return EncodePng(width, height, PngChannels::kRgb, rgb);
}

}  // namespace vh::kit
