#pragma once
#include <cstdint>

namespace vh {

// Largest side (in pixels or cells) and largest tile-grid side the library readers accept;
// anything larger is refused as not a valid file.
inline constexpr int32_t kMaxLibrarySide = 32767;

// Copies a picture stored as rows of stored_width pixels (little-endian) into an image whose
// rows are longer (padded to a multiple of 4), row by row, so it comes out as stored.
class TOrv2Image;
void PlaceStoredRows(TOrv2Image& image, const uint8_t* bytes, int32_t stored_width, int32_t height);

}  // namespace vh
