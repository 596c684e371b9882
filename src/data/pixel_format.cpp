#include "data/pixel_format.h"

#include "data/file_source.h"

namespace vh {
namespace {
bool g_is555 = true;
}  // namespace

bool PixelFormatIs555() {
  return g_is555;
}
void SetPixelFormat555(bool is555) {
  g_is555 = is555;
}

void ApplyPixelFormatBytes(std::span<const uint8_t> bytes) {
  if (!bytes.empty()) g_is555 = bytes[0] != 0;
}

void LoadPixelFormat(const FileSource& files) {
  if (auto bytes = files.ReadWhole(kPixelFormatFile)) ApplyPixelFormatBytes(*bytes);
}

}  // namespace vh
