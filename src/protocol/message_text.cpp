/*
 * Stateless byte-wise helpers that split texts, fill fixed fields and parse numbers.
 */
#include "protocol/message_text.h"

#include <algorithm>

namespace vh {

SplitText SplitAt(std::string_view text, char separator) {
  size_t at = text.find(separator);
  if (at == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

void CopyToField(std::span<uint8_t> field, std::string_view text) {
  if (field.empty()) return;
  // One byte is reserved for the terminator: a field of 4 takes at most 3 characters. Bytes behind
  // the terminator keep their old values.
  size_t n = std::min(text.size(), field.size() - 1);
  std::copy_n(text.begin(), n, field.begin());
  field[n] = 0;
}

int32_t TextToInt(std::string_view text) {
  // The sign counts towards the 10 characters, so the value fits easily in int64_t.
  if (text.empty() || text.size() > 10 || text == "-") return 0;
  bool negative = text[0] == '-';
  int64_t value = 0;
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
  }
  if (negative) value = -value;
  // Ten digits can still exceed the range: "2147483648" gets this far and gives 0.
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

int64_t FileSizeOf(const DataFolder& folder, std::string_view name, DataFolder::Origin origin) {
  return folder.FileSize(name, origin);
}

std::string DisplayName(std::string_view full_text) {
  size_t colon = full_text.find(':');
  if (colon == std::string_view::npos) {
    std::string whole(full_text);
    if (!whole.empty() && whole.back() == ' ') whole.pop_back();
    return whole;
  }
  size_t cut = colon;
  // "A\rB:C" gives "A", while a carriage return after the colon changes nothing.
  size_t cr = full_text.find('\r');
  if (cr != std::string_view::npos && cr < colon) cut = cr;
  std::string head(full_text.substr(0, cut));
  if (!head.empty() && head.back() == ' ') head.pop_back();
  return head;
}

}  // namespace vh
