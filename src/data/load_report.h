#pragma once
#include <string>

#include "data/load_status.h"
#include "platform/dialogs.h"

namespace vh {

// Caption of every message box the data loaders show.
inline constexpr const char* kMessageCaption = "Varnholt";

// Shows a failed load (wrong format, short file) in a message box; ok and missing files show
// nothing (each loader decides about missing files itself). dialogs may be null (tools).
void ReportLoadError(Dialogs* dialogs, const LoadStatus& status);

// Text of the box shown for a missing image library: the name followed by "이 없습니다."
// (code page 949).
std::string MissingFileText(const std::string& file_name);

}  // namespace vh
