#pragma once
#include <cstdint>
#include <vector>

namespace vh {
class TOrv2Image;
}

namespace vh::kit {

// A PNG file (8-bit RGB, deflate through zlib) of width x height pixels given as 8-bit
// components, three bytes a pixel, rows top first.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb);

// A contact sheet of images: a grid of cells as large as the largest image, each image on a
// checkerboard (its transparent pixels show it), the shadow key colour 0x0421 shown as a dark
// violet so that shadows are visible. Absent images leave their cell empty.
std::vector<uint8_t> ContactSheetPng(const std::vector<const TOrv2Image*>& images);

}  // namespace vh::kit
