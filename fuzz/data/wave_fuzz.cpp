// Wave file reader on arbitrary bytes: the samples it gives lie inside the file, and a file it
// accepts has channels and a rate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto wave = vh::ParseWave({data, size});
  if (!wave) return 0;
  if (wave->Format.Channels == 0 || wave->Format.Rate == 0) std::abort();
  if (!wave->Samples.empty() &&
      (wave->Samples.data() < data || wave->Samples.data() + wave->Samples.size() > data + size))
    std::abort();
  uint32_t sum = 0;
  for (uint8_t b : wave->Samples) sum += b;  // every sample byte is readable
  return static_cast<int>(sum & 0);
}
