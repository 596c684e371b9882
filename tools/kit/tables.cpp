// dec1.tbl .. dec7.tbl: each step darker (component * (8 - k) / 8, a touch bluer in the
// deepest steps, kept within 5-5-5), and Grid1..3.Tbl: soft round light stamps of the three
// sizes (0 fully lit in the middle, 7 dark at the rim).
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/dark_table_file.h"
#include "gfx/orv_image.h"
#include "kit/generators.h"
#include "scene/light_table.h"

namespace vh::kit {
namespace {

std::vector<uint8_t> DarkTableFile(int k) {
  auto table = std::make_unique<DarkTable>();
  for (uint32_t p = 0; p < kDarkTableEntries; ++p) {
    const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
    const int keep = 8 - k;  // eighths of the light kept
    const int r2 = r * keep / 8, g2 = g * keep / 8;
    const int b2 = std::min(31, b * keep / 8 + (k >= 5 && b * keep / 8 < b ? 1 : 0));
    (*table)[p] = static_cast<uint16_t>(r2 * 1024 + g2 * 32 + b2);
  }
  return WriteDarkTable(*table);
}

std::vector<uint8_t> LightStamp(int w, int h, double cx, double cy, double rx, double ry) {
  TOrvImage stamp(w, h, 0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = std::hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);
      const double v = std::clamp((d - 0.25) / 0.75, 0.0, 1.0);  // lit core, soft rim
      stamp.Bits()[static_cast<size_t>(y) * stamp.Width() + x] =
          static_cast<uint8_t>(std::lround(7 * v * v * (3 - 2 * v)));
    }
  return WriteLightTable(stamp);
}

}  // namespace

void WriteTables(KitContext& kit) {
  for (int k = 1; k <= kDarkTableCount; ++k)
    kit.out.PutData("dec" + std::to_string(k) + ".tbl", DarkTableFile(k));
  kit.out.PutData("Grid1.Tbl", LightStamp(160, 160, 80, 80, 80, 80));
  kit.out.PutData("Grid2.Tbl", LightStamp(240, 240, 120, 120, 120, 120));
  // Stamp 3 is drawn 320 left and 160 up of its point: centred there, wide and low.
  kit.out.PutData("Grid3.Tbl", LightStamp(640, 360, 320, 160, 320, 200));
}

}  // namespace vh::kit
