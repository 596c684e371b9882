#pragma once
#include <cstdint>
#include <span>

#include "gfx/pixel_format.h"

namespace vh {

class FileSource;

inline constexpr const char* kPixelFormatFile = "bitmask.dat";

// Applies the contents of "bitmask.dat" to the pixel-format setting: its first byte 0 selects
// 5-6-5, any other 5-5-5; an empty file changes nothing.
void ApplyPixelFormatBytes(std::span<const uint8_t> bytes);
// Reads "bitmask.dat" if it exists; otherwise the setting stays as it is.
void LoadPixelFormat(const FileSource& files);

}  // namespace vh
