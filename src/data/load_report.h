#pragma once
#include <span>
#include <string>
#include <string_view>

#include "data/file_source.h"
#include "data/load_status.h"
#include "platform/dialogs.h"

namespace vh {

// Caption of every message box the data loaders show.
inline constexpr const char* kMessageCaption = "Varnholt";

// Shows a failed load (wrong format, short file) in a message box; ok and missing files show
// nothing (each loader decides about missing files itself). dialogs may be null (tools).
void ReportLoadError(Dialogs* dialogs, const LoadStatus& status);

// Text of the box shown for a file that exists but holds no bytes: it names the file, so that
// the player knows which one to replace.
std::string EmptyFileText(std::string_view file_name);

// For a file that was found: when it holds no bytes, shows the box naming it and returns
// LoadStatus::Empty; otherwise Ok. dialogs may be null (tools).
LoadStatus CheckNotEmpty(Dialogs* dialogs, std::string_view file_name,
                         std::span<const uint8_t> bytes);

// Reads a whole file and parses its bytes with parse (bytes -> LoadStatus), showing a failed
// parse in a message box. A missing file gives LoadStatus::Missing() and shows nothing; an
// empty one is not parsed (what was loaded before stays) and its box names it.
template <typename Parse>
LoadStatus LoadFileAndReport(const FileSource& files, const std::string& file_name,
                             Dialogs* dialogs, Parse&& parse) {
  const auto bytes = files.ReadWhole(file_name);
  if (!bytes) return LoadStatus::Missing();
  if (LoadStatus empty = CheckNotEmpty(dialogs, file_name, *bytes); !empty.ok()) return empty;
  LoadStatus status = parse(*bytes);
  ReportLoadError(dialogs, status);
  return status;
}

// Text of the box shown for a missing image library: the name followed by "이 없습니다."
// (code page 949).
std::string MissingFileText(const std::string& file_name);

}  // namespace vh
