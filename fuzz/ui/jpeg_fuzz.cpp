// The panels' JPEG loader on arbitrary bytes: a picture comes out whole, with as many pixels
// as its sides say, or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/controls/jpeg_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<vh::Bitmap555> picture = vh::DecodeJpeg({data, size}, &error);
  if (!picture) return 0;
  if (picture->width <= 0 || picture->height <= 0 || picture->width > vh::kMaxJpegSide ||
      picture->height > vh::kMaxJpegSide ||
      picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height)
    std::abort();
  for (uint16_t p : picture->pixels)
    if (p & 0x8000) std::abort();  // 5-5-5 pixels leave the top bit clear
  return 0;
}
