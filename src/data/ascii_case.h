#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vh {

inline char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Letter case ignored (ASCII letters only; other bytes, such as code page 949 text, compare
// as they are).
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// True when the first magic.size() bytes equal magic, letter case ignored.
inline bool MagicMatches(std::span<const uint8_t> bytes, std::string_view magic) {
  if (bytes.size() < magic.size()) return false;
  for (size_t i = 0; i < magic.size(); ++i)
    if (AsciiLower(static_cast<char>(bytes[i])) != AsciiLower(magic[i])) return false;
  return true;
}

}  // namespace vh
