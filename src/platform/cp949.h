#pragma once
#include <string>
#include <string_view>

namespace vh {

// Conversions between code page 949 (the client's text everywhere inside) and UTF-8 (the
// window system's text). Any input is accepted: a byte sequence that is not valid in the
// source encoding, or a character the target cannot hold, becomes one '?' and the conversion
// goes on after it. A code page 949 character is one byte below 0x80 or a lead byte
// 0x81..0xFE with a trail byte; a broken pair is replaced as a whole when its second byte is
// a trail byte, else only its lead byte is.
std::string Utf8ToCp949(std::string_view utf8);
std::string Cp949ToUtf8(std::string_view cp949);

}  // namespace vh
