#pragma once
#include <string>

#include "data/file_source.h"
#include "data/load_status.h"
#include "platform/dialogs.h"

namespace vh {

// Caption of every message box the data loaders show.
inline constexpr const char* kMessageCaption = "Varnholt";

// Shows a failed load (wrong format, short file) in a message box; ok and missing files show
// nothing (each loader decides about missing files itself). dialogs may be null (tools).
void ReportLoadError(Dialogs* dialogs, const LoadStatus& status);

// Reads a whole file and parses its bytes with parse (bytes -> LoadStatus), showing a failed
// parse in a message box. A missing file gives LoadStatus::Missing() and shows nothing.
template <typename Parse>
LoadStatus LoadFileAndReport(const FileSource& files, const std::string& file_name,
                             Dialogs* dialogs, Parse&& parse) {
  const auto bytes = files.ReadWhole(file_name);
  if (!bytes) return LoadStatus::Missing();
  LoadStatus status = parse(*bytes);
  ReportLoadError(dialogs, status);
  return status;
}

// Text of the box shown for a missing image library: the name followed by "이 없습니다."
// (code page 949).
std::string MissingFileText(const std::string& file_name);

}  // namespace vh
