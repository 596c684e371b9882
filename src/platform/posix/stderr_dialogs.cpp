/*
 * Converts caption and text from CP949, joins them into one line, flushes it to standard error and
 * then appends it to the log file, if one is named.
 */
#include "platform/posix/stderr_dialogs.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cp949.h"

namespace vh {

std::string StderrDialogs::Line(const std::string& caption, const std::string& text) {
  return Cp949ToUtf8(caption) + ": " + Cp949ToUtf8(text);
}

void StderrDialogs::MessageBox(const std::string& caption, const std::string& text) {
  const std::string line = Line(caption, text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  const char* log_path = std::getenv("VARNHOLT_MESSAGE_LOG");
  if (log_path == nullptr || *log_path == '\0') return;
  // A log that cannot be opened is passed over; standard error already has the line.
  if (FILE* log = std::fopen(log_path, "ab")) {
    std::fwrite(line.data(), 1, line.size(), log);
    std::fclose(log);
  }
}

}  // namespace vh
