#pragma once
#include <cstdint>

namespace vh {

// Layout of the image library file (".atz"), little-endian.
namespace atz {
inline constexpr const char* kMagicIndexed = "ATZ0";  // 8-bit palette images
inline constexpr const char* kMagicDirect = "ATZ1";   // 16-bit 5-5-5 images
inline constexpr int kHeaderSize = 1036;              // magic, count, reserved, palette
inline constexpr int kPaletteOffset = 12;
inline constexpr int kPaletteEntries = 256;
inline constexpr int kRecordHeadSize = 20;  // width, height, offset x, offset y, reserved
// Sides beyond this are refused: no image the game draws comes near it.
inline constexpr int32_t kMaxImageSide = 32767;

// 8-bit palette component to 5 bits: 0 stays 0, 1..7 become 1, otherwise c div 8.
constexpr uint8_t PaletteTo5(uint8_t c) {
  return c == 0 ? 0 : (c < 8 ? 1 : static_cast<uint8_t>(c / 8));
}
}  // namespace atz

}  // namespace vh
