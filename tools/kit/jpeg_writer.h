#pragma once
#include <cstdint>
#include <vector>

namespace vh {
class TOrv2Image;
}

namespace vh::kit {

// A baseline JPEG (libjpeg, quality 92, no timestamps or other varying fields) of an image's
// first width columns.
std::vector<uint8_t> EncodeJpeg(const TOrv2Image& image, int width);

}  // namespace vh::kit
