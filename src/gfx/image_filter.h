#pragma once
#include <cstdint>
#include <span>

#include "gfx/dark_tables.h"

namespace vh {

class TOrv2Image;

// Recolouring modes of ImageFilter.
enum ImageFilterMode : uint16_t {
  kFilterSilhouette = 0,  // every non-zero pixel := param
  kFilterOutline = 1,     // both ends of every horizontal run of non-zero pixels := param
  kFilterBorder = 2,      // the outermost pixels := param, except the bottom-right corner
  kFilterChannel = 3,     // keep one colour channel, chosen by param (1 red, 2 green, 3 blue)
};

// Modes 0, 1 and 3 on a run of pixels (rows are not kept apart: a run reaching the end of a row
// goes on in the next). Mode 2 needs the image's size and other modes do nothing here.
// table7 is the darkest darkening table (used by the green channel).
void FilterPixels(std::span<uint16_t> pixels, uint16_t mode, uint16_t param,
                  const DarkTable& table7);

// Recolours the image in place; any mode other than 0..3 does nothing.
void ImageFilter(TOrv2Image& image, uint16_t mode, uint16_t param, const DarkTable& table7);
// The same with table 7 of the program's darkening tables.
void ImageFilter(TOrv2Image& image, uint16_t mode, uint16_t param);

}  // namespace vh
