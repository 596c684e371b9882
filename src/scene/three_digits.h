#pragma once
#include <cstdint>
#include <string>

namespace vh {

// n as decimal text padded with zeros to three digits: 7 -> "007", 255 -> "255".
std::string ThreeDigits(uint8_t n);

}  // namespace vh
