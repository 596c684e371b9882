#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vh {

inline constexpr size_t kMaxBubbleLines = 11;

// Breaks a speech text into at most 11 lines for a bubble. Words (split at blanks) are put on a
// line, each followed by one blank, while the line is at most 10 bytes long; a line longer than
// 20 bytes is cut after 20 bytes (21 when the 20th starts a two-byte character) and the rest
// goes back in front of the text. Text beyond the 11th line is dropped.
std::vector<std::string> BreakBubbleText(std::string_view text);

}  // namespace vh
