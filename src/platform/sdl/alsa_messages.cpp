/*
 * Installs a handler that formats each error message of the ALSA library into a fixed buffer and
 * passes it to Log at info level.
 */
#include "platform/sdl/alsa_messages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>

#include "platform/log.h"

namespace vh {

namespace {

void AlsaToLog(const char* file, int line, const char* function, int error, const char* format,
               ...) {
  // Longer messages are cut to 511 characters; vsnprintf still ends them with a zero.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Log(LogLevel::kInfo, "ALSA %s:%d (%s): %s%s%s", file != nullptr ? file : "?", line,
      function != nullptr ? function : "?", text, error != 0 ? ": " : "",
      error != 0 ? snd_strerror(error) : "");
}

}  // namespace

void RouteAlsaMessagesToLog() {
  snd_lib_error_set_handler(&AlsaToLog);
}

}  // namespace vh
