// Feeds arbitrary bytes to the darkening table reader and runs a darkness pass through it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/dark_table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vh::DarkTables tables;
  const int k = size > 0 ? 1 + data[0] % 7 : 1;
  tables.Edit(k, [&](vh::DarkTable& t) { vh::ParseDarkTable(std::span(data, size), t); });
  uint16_t pixels[64];
  uint8_t light[64];
  for (size_t i = 0; i < 64; ++i) {
    pixels[i] = static_cast<uint16_t>(i < size ? data[i] * 257 : i);
    light[i] = static_cast<uint8_t>(i < size ? data[size - 1 - i] : i);
  }
  for (int level : {1, 7, 14, 20, -1}) vh::DarkenPixels(pixels, light, level, tables);
  return 0;
}
