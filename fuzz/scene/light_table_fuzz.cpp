// A light stamp file (Grid1.Tbl .. Grid3.Tbl) on arbitrary bytes, read into stamps of the three
// sizes the scene uses and into odd ones. A file that fits its stamp exactly is no shorter than
// the stamp written back. (A stamp of no pixels is left out: a file too short for its sizes
// reads them as zero and so "fits" it; the regression kept from that is the empty file.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gfx/orv_image.h"
#include "scene/light_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vh::TOrvImage stamps[] = {{160, 160}, {240, 240}, {640, 360}, {13, 5}, {1, 1}};
  for (vh::TOrvImage& stamp : stamps) {
    if (vh::ParseLightTable({data, size}, stamp) == vh::LightTableFit::kExact &&
        vh::WriteLightTable(stamp).size() > size)
      std::abort();
  }
  return 0;
}
