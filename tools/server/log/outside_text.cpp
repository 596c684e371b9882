#include "server/log/outside_text.h"

#include <algorithm>
#include <cstdint>

namespace vh::server {

namespace {

constexpr uint8_t kCarriageReturn = 13;

bool IsControl(char c) {
  return static_cast<uint8_t>(c) < 0x20;
}

}  // namespace

std::string WithoutControlBytes(std::string_view text, bool keep_line_breaks) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (!IsControl(c) || (keep_line_breaks && static_cast<uint8_t>(c) == kCarriageReturn)) {
      out += c;
    }
  }
  return out;
}

bool HasControlBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsControl);
}

std::string LogText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<uint8_t>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

}  // namespace vh::server
