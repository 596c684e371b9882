#include "gfx/image_filter.h"

#include "gfx/orv2_image.h"

namespace vh {

namespace {

void Silhouette(std::span<uint16_t> pixels, uint16_t param) {
  for (uint16_t& p : pixels) {
    if (p != 0) p = param;
  }
}

// A non-zero pixel after a zero one becomes param, walking forwards over 1 .. n-2 and then
// backwards over n-1 .. 2; "previous" is each pixel's value before its own step. Pixel 0 is
// never changed.
void Outline(std::span<uint16_t> pixels, uint16_t param) {
  const size_t n = pixels.size();
  uint16_t previous = 0;
  for (size_t i = 1; i + 1 < n; ++i) {
    const uint16_t value = pixels[i];
    if (value != 0 && previous == 0) pixels[i] = param;
    previous = value;
  }
  previous = 0;
  for (size_t i = n; i-- > 2;) {
    const uint16_t value = pixels[i];
    if (value != 0 && previous == 0) pixels[i] = param;
    previous = value;
  }
}

// The masks are the red, green (upper five bits) and blue fields of the 5-6-5 layout, applied
// as they are in either pixel format. The result is never the transparent 0.
void Channel(std::span<uint16_t> pixels, uint16_t param, const DarkTable& table7) {
  if (param < 1 || param > 3) return;  // any other channel leaves every pixel as it is
  for (uint16_t& p : pixels) {
    if (p == 0) continue;
    uint16_t v;
    if (param == 1) {
      v = p & 0xF800;
    } else if (param == 2) {
      v = static_cast<uint16_t>(table7[p] | (p & 0x07C0));
    } else {
      v = p & 0x001F;
    }
    p = v == 0 ? 1 : v;
  }
}

}  // namespace

void FilterPixels(std::span<uint16_t> pixels, uint16_t mode, uint16_t param,
                  const DarkTable& table7) {
  switch (mode) {
    case kFilterSilhouette:
      Silhouette(pixels, param);
      break;
    case kFilterOutline:
      Outline(pixels, param);
      break;
    case kFilterChannel:
      Channel(pixels, param, table7);
      break;
    default:
      break;
  }
}

void ImageFilter(TOrv2Image& image, uint16_t mode, uint16_t param, const DarkTable& table7) {
  const int32_t w = image.Width();
  const int32_t h = image.Height();
  if (mode == kFilterBorder) {
    image.HLine(0, 0, w - 1, param);
    image.HLine(0, h - 1, w - 1, param);
    image.VLine(0, 0, h - 1, param);
    image.VLine(w - 1, 0, h - 1, param);
    return;
  }
  if (mode != kFilterSilhouette && mode != kFilterOutline && mode != kFilterChannel) return;
  if (w <= 0 || h <= 0) return;
  const std::span<uint16_t> pixels(image.Bits(), static_cast<size_t>(w) * static_cast<size_t>(h));
  FilterPixels(pixels, mode, param, table7);
}

void ImageFilter(TOrv2Image& image, uint16_t mode, uint16_t param) {
  ImageFilter(image, mode, param, ProgramDarkTables().Table(7));
}

}  // namespace vh
