/*
 * Keeps one process-wide flag for the pixel layout and sets it from the first byte of a settings
 * file.
 */
#include "data/pixel_format.h"

#include "data/file_source.h"
#include "platform/log.h"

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
  auto bytes = files.ReadWhole(kPixelFormatFile);
  if (!bytes) return;
  // Empty contents fall through to the call below, which leaves the flag alone.
  if (bytes->empty())
    Log(LogLevel::kWarning, "%s is empty; the default pixel format stays", kPixelFormatFile);
  ApplyPixelFormatBytes(*bytes);
}

}  // namespace vh
