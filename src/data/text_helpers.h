#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vh {

// n as decimal text padded with zeros to three digits: 7 -> "007", 255 -> "255".
std::string ThreeDigits(uint8_t n);

// The part of text before its first ':'; when a carriage return comes before that ':', the part
// before the carriage return (a carriage return without any ':' does not cut). One trailing
// blank of the result is then removed. Used to take the speaker's name off a chat line.
std::string NameBeforeColon(std::string_view text);

}  // namespace vh
