#pragma once
#include <string>
#include <string_view>

namespace vh::server {

// The server's log: one line an event on standard error, led by the syslog level in angle
// brackets ("<6>player x logged on"), which the journal reads as the line's priority when the
// server runs as a service.
enum class LogLevel { kError = 3, kWarning = 4, kNotice = 5, kInfo = 6, kDebug = 7 };

void Log(LogLevel level, std::string_view text);

// Text that came from outside (an ID, an address a client named, a file name) made safe for
// one log line, in double quotes: printable ASCII stays, a quote or backslash gets a
// backslash, every other byte (line feeds, escapes, the client's code page) is written \xNN.
std::string Quoted(std::string_view text);

// Where the lines go instead of standard error, for tests; nullptr restores standard error.
// The sink gets each line without its line feed.
using LogSink = void (*)(std::string_view line, void* context);
void SetLogSink(LogSink sink, void* context);

}  // namespace vh::server
