/*
 * Turns the outcome of a data file load into what the player and the log see: CheckNotEmpty builds
 * the status for a file without bytes and passes it through ReportLoadError, the single place that
 * logs and shows failures.
 */
#include "data/load_report.h"

#include "platform/log.h"

namespace vh {

void ReportLoadError(Dialogs* dialogs, const LoadStatus& status) {
  if (status.code == LoadStatus::Code::kOk || status.code == LoadStatus::Code::kMissing) return;
  // Logged before dialogs is tested, so a tool running without message boxes still leaves a trace.
  Log(LogLevel::kWarning, "data file: %s", status.message.c_str());
  if (dialogs != nullptr) dialogs->MessageBox(kMessageCaption, status.message);
}

std::string EmptyFileText(std::string_view file_name) {
  std::string text(file_name);
  text += ": the file is empty and cannot be used.";
  return text;
}

LoadStatus CheckNotEmpty(Dialogs* dialogs, std::string_view file_name,
                         std::span<const uint8_t> bytes) {
  if (!bytes.empty()) return LoadStatus::Ok();
  LoadStatus status = LoadStatus::Empty(EmptyFileText(file_name));
  ReportLoadError(dialogs, status);
  return status;
}

std::string MissingFileText(const std::string& file_name) {
  // "이 없습니다." in code page 949.
  static constexpr char kIsMissing[] = "\xC0\xCC\x20\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9\x2E";
  return file_name + kIsMissing;
}

}  // namespace vh
