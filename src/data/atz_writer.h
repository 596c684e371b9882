#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vh {

class TOrv2ImageLib;

struct AtzPaletteEntry {
  uint8_t R = 0, G = 0, B = 0, Reserved = 0;
};
using AtzPalette = std::array<AtzPaletteEntry, 256>;

// One image of an "ATZ0" file: palette indexes, rows of PaddedWidth(Width) bytes.
struct AtzIndexedImage {
  int32_t Width = 0;  // nominal width
  int32_t Height = 0;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  std::vector<uint8_t> Indexes;  // missing bytes are written as index 0
};

// "ATZ1" file of the library's images: their full rows (Width is already a multiple of 4) as
// 5-5-5 pixels (images made in the 5-6-5 setting are converted back).
std::vector<uint8_t> WriteAtz1(const TOrv2ImageLib& library);
// "ATZ0" file of indexed images with the given palette.
std::vector<uint8_t> WriteAtz0(const AtzPalette& palette, std::span<const AtzIndexedImage> images);
// "ATZ0" file of the library's images with a palette of their distinct colours, each 5-bit
// component c stored as c * 8 (read back unchanged); nullopt above 256 colours.
std::optional<std::vector<uint8_t>> WriteAtz0FromLibrary(const TOrv2ImageLib& library);

}  // namespace vh
