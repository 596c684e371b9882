#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vh {

// A message text field: 16-bit length n, then n bytes of code page 949 text, no terminator.
inline constexpr int kMaxWordString = 4093;

// The text of the word string that starts at source[0]. A length above kMaxWordString reads as
// empty; otherwise the bytes up to the length or the first zero byte, whichever comes first.
// Bytes past the end of source count as zero.
std::string ReadWordString(std::span<const uint8_t> source);

// n + 2, n being the length field of the word string at source[0] (0 past the end).
int WordStringSize(std::span<const uint8_t> source);

// Writes text as a word string to dest, cut to its first kMaxWordString bytes and to what dest
// can hold; returns the bytes written (n + 2), 0 when dest cannot hold the length field.
size_t WriteWordString(std::span<uint8_t> dest, std::string_view text);

}  // namespace vh
