#pragma once
#include <string>
#include <string_view>

namespace vh::server {

// Text that comes from outside (players' chat, board posts, names, addresses) made safe where it
// goes: into other players' chat and panels, or into the server's log.

// The text without its control bytes (below 0x20); with keep_line_breaks the carriage returns
// stay. The code page's two-byte characters never hold such a byte, so none is cut.
std::string WithoutControlBytes(std::string_view text, bool keep_line_breaks = false);
// Whether the text holds a control byte (below 0x20).
bool HasControlBytes(std::string_view text);

// The text for one line of the log: printable ASCII as it is, a backslash or a double quote led
// by a backslash, every other byte as \xHH, so that nothing from outside can end the line,
// forge another or end a quoted text early (Quoted in server_log.h wraps it in quotes).
std::string LogText(std::string_view text);

}  // namespace vh::server
