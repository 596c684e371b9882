/*
 * Reads and writes texts that carry a 16-bit little-endian length in front.
 */
#include "protocol/word_string.h"

#include <algorithm>

namespace vh {

namespace {

uint16_t LengthField(std::span<const uint8_t> source) {
  uint8_t lo = source.size() > 0 ? source[0] : 0;
  uint8_t hi = source.size() > 1 ? source[1] : 0;
  return static_cast<uint16_t>(lo | (hi << 8));
}

}  // namespace

std::string ReadWordString(std::span<const uint8_t> source) {
  int n = LengthField(source);
  if (n > kMaxWordString) return {};
  std::string text;
  for (int i = 0; i < n; ++i) {
    size_t at = 2 + static_cast<size_t>(i);
    // A length of 10 with only 3 text bytes present gives those 3, as the zero read past the end
    // stops the loop.
    uint8_t ch = at < source.size() ? source[at] : 0;
    if (ch == 0) break;
    text.push_back(static_cast<char>(ch));
  }
  return text;
}

int WordStringSize(std::span<const uint8_t> source) {
  // Uses the raw length: 5000 gives 5002 here, although ReadWordString returns an empty text for
  // it.
  return LengthField(source) + 2;
}

size_t WriteWordString(std::span<uint8_t> dest, std::string_view text) {
  if (dest.size() < 2) return 0;
  // The size check above keeps this subtraction from wrapping around.
  size_t n = std::min({text.size(), static_cast<size_t>(kMaxWordString), dest.size() - 2});
  dest[0] = static_cast<uint8_t>(n & 0xFF);
  dest[1] = static_cast<uint8_t>(n >> 8);
  std::copy_n(text.begin(), n, dest.begin() + 2);
  return n + 2;
}

}  // namespace vh
