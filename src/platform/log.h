#pragma once
#include <cstdarg>
#include <string>

namespace vh {

// Diagnostics on standard error. Info lines appear only with --verbose; warnings and errors
// always. Never pass secrets (passwords) to these functions.
enum class LogLevel { kInfo, kWarning, kError };

void SetVerboseLogging(bool on);
bool VerboseLogging();
void Log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace vh
