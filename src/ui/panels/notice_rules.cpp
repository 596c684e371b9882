#include "ui/panels/notice_rules.h"

#include <charconv>

namespace vh {

NoticeRequestTypes RequestTypesOf(NoticeBoard board) {
  if (board == NoticeBoard::kSysop) return {62, 63, 64};
  return {48, 49, 50};
}

std::string EntryLine(uint16_t number, std::string_view title) {
  std::string line = std::to_string(number);
  line += ' ';
  line += title;
  return line;
}

int32_t EntryNumberOf(std::string_view line) {
  const std::string_view head = line.substr(0, line.find(' '));
  if (head.empty()) return 0;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), value);
  if (error != std::errc{} || end != head.data() + head.size()) return 0;
  return value;
}

std::optional<size_t> EntryInsertPosition(const std::vector<std::string>& lines,
                                          std::string_view line) {
  for (const std::string& existing : lines) {
    if (existing == line) return std::nullopt;
  }
  const int32_t number = EntryNumberOf(line);
  size_t position = 0;
  while (position < lines.size() && EntryNumberOf(lines[position]) >= number) ++position;
  return position;
}

std::string PostText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\r';
  }
  return text;
}

std::optional<PostRefusal> CheckPost(std::string_view title, std::string_view post_text) {
  using Field = PostRefusal::Field;
  if (title.empty()) return PostRefusal{"There is no title.", Field::kTitle};
  if (title.size() > kMaxTitleBytes) return PostRefusal{"The title is so long.", Field::kTitle};
  if (post_text.size() < kMinPostBytes) {
    return PostRefusal{"The content of your message is so little.", Field::kText};
  }
  if (post_text.size() > kMaxPostBytes) {
    return PostRefusal{"The content of your message is so much.", Field::kText};
  }
  return std::nullopt;
}

}  // namespace vh
