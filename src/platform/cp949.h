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

inline bool IsCp949LeadByte(unsigned char b) {
  return b >= 0x81 && b <= 0xFE;
}

// Bytes taken by the character starting at offset: 2 for a lead byte with a byte after it,
// else 1 (a lone lead byte at the end counts as one byte of its own).
inline size_t Cp949CharLength(std::string_view text, size_t offset) {
  return IsCp949LeadByte(static_cast<unsigned char>(text[offset])) && offset + 1 < text.size() ? 2
                                                                                               : 1;
}

}  // namespace vh
