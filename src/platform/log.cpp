#include "platform/log.h"

#include <cstdio>

namespace vh {

namespace {
bool g_verbose = false;
}

void SetVerboseLogging(bool on) {
  g_verbose = on;
}
bool VerboseLogging() {
  return g_verbose;
}

void Log(LogLevel level, const char* format, ...) {
  if (level == LogLevel::kInfo && !g_verbose) return;
  const char* tag = level == LogLevel::kInfo      ? "info"
                    : level == LogLevel::kWarning ? "warning"
                                                  : "error";
  std::fprintf(stderr, "varnholt: %s: ", tag);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

}  // namespace vh
