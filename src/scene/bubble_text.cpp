#include "scene/bubble_text.h"

#include <algorithm>

namespace vh {
namespace {

constexpr size_t kCutBytes = 20;

// Length of the first kCutBytes bytes of line, one more when a two-byte character starts on
// the last of them.
size_t CutLength(const std::string& line) {
  size_t i = 0;
  while (i < kCutBytes) i += static_cast<uint8_t>(line[i]) >= 0x80 ? 2 : 1;
  return std::min(i, line.size());
}

}  // namespace

std::vector<std::string> BreakBubbleText(std::string_view text) {
  std::vector<std::string> lines;
  std::string rest(text);
  while (!rest.empty() && lines.size() < kMaxBubbleLines) {
    std::string line;
    for (;;) {
      const size_t blank = rest.find(' ');
      if (blank == std::string::npos) {
        line += rest;
        rest.clear();
      } else {
        line.append(rest, 0, blank);
        rest.erase(0, blank + 1);
      }
      line += ' ';
      if (line.size() * 8 > 160) {
        const size_t cut = CutLength(line);
        rest.insert(0, line, cut);
        line.resize(cut);
        break;
      }
      if (rest.empty() || line.size() * 8 > 80) break;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vh
