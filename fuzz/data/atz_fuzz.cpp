// Image library reader on arbitrary bytes, in both pixel layouts.
#include <cstddef>
#include <cstdint>

#include "data/orv2_image_lib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vh::SetPixelFormat555(size % 2 == 0);
  vh::TOrv2ImageLib lib;
  lib.LoadFromBytes({data, size});
  // Draw every image loaded so that its cached runs are exercised too.
  vh::TOrv2Image target(64, 48);
  for (int32_t i = 0; i < lib.Count() && i < 8; ++i) {
    target.Draw(lib.GetImage(i), -3, 5, true);
    target.Draw(lib.GetImage(i), 10, -2, false);
  }
  return 0;
}
