#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vh::tool {

// Code page 949 text as UTF-8 for the terminal and JSON; a byte that is not valid code page 949
// is shown as "\xNN".
std::string Cp949ToUtf8(std::string_view text);
// UTF-8 text in code page 949; nullopt when it is not valid UTF-8 or has a character code page
// 949 lacks.
std::optional<std::string> Utf8ToCp949(std::string_view text);

}  // namespace vh::tool
