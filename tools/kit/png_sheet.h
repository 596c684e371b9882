#pragma once
#include <cstdint>
#include <vector>

namespace vh {
class TOrv2Image;
}

namespace vh::kit {

// A contact sheet of images, as a PNG file: a grid of cells as large as the largest image, each
// image on a checkerboard (its transparent pixels show it), the shadow key colour 0x0421 shown as a
// dark violet so that shadows are visible. Absent images leave their cell empty.
std::vector<uint8_t> ContactSheetPng(const std::vector<const TOrv2Image*>& images);

}  // namespace vh::kit
