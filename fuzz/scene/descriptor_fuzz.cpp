// An animation descriptor ("0.atd", a string database) on arbitrary bytes, read into the
// animation list the characters draw from: frame counts stay in range, directions are 0..7 or
// none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/memory_file_source.h"
#include "scene/animater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vh::MemoryFileSource files;
  files.Put("0.atd", std::vector<uint8_t>(data, data + size));
  vh::TAnimater animater(files, nullptr);
  for (const vh::TAnimation& a : animater.SelectSet(0)) {
    if (a.FrameCount < 0 || a.FrameCount > vh::kMaxAnimationFrames) std::abort();
    if (a.Direction != vh::kNoAnimationDirection && (a.Direction < 0 || a.Direction > 7))
      std::abort();
  }
  (void)animater.SelectSet(3);
  return 0;
}
