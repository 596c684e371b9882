#pragma once
#include <cstdint>
#include <vector>

namespace vh {

// The program's icon, drawn by code so that the window and the installed icon files are the
// same picture: a watch tower with a lit window on a hill under a night sky and a moon, in a
// rounded square with a gold rim. size x size pixels of RGBA (8 bits each, alpha not
// premultiplied), rows top first; every edge smoothed by 4 x 4 samples a pixel.
std::vector<uint8_t> DrawAppIcon(int size);

}  // namespace vh
