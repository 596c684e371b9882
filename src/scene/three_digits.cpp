/*
 * Builds fixed-width decimal text digit by digit; a uint8_t never needs a fourth digit.
 */
#include "scene/three_digits.h"

namespace vh {

std::string ThreeDigits(uint8_t n) {
  std::string s(3, '0');
  s[0] = static_cast<char>('0' + n / 100);
  s[1] = static_cast<char>('0' + n / 10 % 10);
  s[2] = static_cast<char>('0' + n % 10);
  return s;
}

}  // namespace vh
