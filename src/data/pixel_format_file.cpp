#include "data/pixel_format_file.h"

#include "data/file_source.h"
#include "platform/log.h"

namespace vh {

void ApplyPixelFormatBytes(std::span<const uint8_t> bytes) {
  if (!bytes.empty()) SetPixelFormat555(bytes[0] != 0);
}

void LoadPixelFormat(const FileSource& files) {
  auto bytes = files.ReadWhole(kPixelFormatFile);
  if (!bytes) return;
  if (bytes->empty())
    Log(LogLevel::kWarning, "%s is empty; the default pixel format stays", kPixelFormatFile);
  ApplyPixelFormatBytes(*bytes);
}

}  // namespace vh
