/*
 * Small text conversions for fixed-width numbers and for names in front of a colon.
 */
#include "data/text_helpers.h"

namespace vh {

std::string ThreeDigits(uint8_t n) {
  std::string s(3, '0');
  s[0] = static_cast<char>('0' + n / 100);
  s[1] = static_cast<char>('0' + n / 10 % 10);
  s[2] = static_cast<char>('0' + n % 10);
  return s;
}

std::string NameBeforeColon(std::string_view text) {
  const size_t colon = text.find(':');
  std::string_view head = colon == std::string_view::npos ? text : text.substr(0, colon);
  if (colon != std::string_view::npos) {
    // Searching only the part before the colon keeps later carriage returns from mattering:
    // "Ann\rx: hi" gives "Ann", "Ann : hi" also "Ann".
    const size_t cr = head.find('\r');
    if (cr != std::string_view::npos) head = head.substr(0, cr);
  }
  if (!head.empty() && head.back() == ' ') head.remove_suffix(1);
  return std::string(head);
}

}  // namespace vh
