#pragma once
// Row loops the SDL reference frames share: what SDL has no blit for (the lighten blend, the
// minimum of light stamps, the darkness pass), written for speed, and the clip of a source to the
// 640 x 360 view.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vh::bench {

inline constexpr int32_t kRefViewW = 640, kRefViewH = 360;

// The part of a w x h source placed at (x, y) that falls on the view.
struct Clip {
  Clip(int32_t x, int32_t y, int32_t w, int32_t h)
      : x0(std::max(0, x)),
        y0(std::max(0, y)),
        x1(std::min(kRefViewW, x + w)),
        y1(std::min(kRefViewH, y + h)) {}
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  int32_t x0, y0, x1, y1;
};

// Lighten blend of a row at percent p: per field, where the source is brighter,
// (target * p + source * (100 - p)) div 100, else the target; source pixels 0 (transparent)
// and 0x001F are skipped.
void LightenRow(uint16_t* d, const uint16_t* s, int32_t n, uint16_t p);

// d[i] = min(d[i], s[i]): light stamps laid over the light map.
void MinRow(uint8_t* d, const uint8_t* s, int32_t n);

// The round light stamp of the references, size x size: light 0 at the centre rising to 7 at
// the rim and beyond.
std::vector<uint8_t> RoundStamp(int32_t size);

// The darkness pass over n pixels (a multiple of 16): each pixel goes through the table of its
// light value, a null table keeps it.
void DarkenByRuns(uint16_t* pixels, const uint8_t* light, size_t n,
                  const uint16_t* const (&table)[256]);

}  // namespace vh::bench
