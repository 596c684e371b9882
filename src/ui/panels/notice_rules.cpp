#include "ui/panels/notice_rules.h"

#include "protocol/outbound.h"

#include <charconv>

namespace vh {

OutMessage ListPageRequest(NoticeBoard board, uint16_t before_entry) {
  return board == NoticeBoard::kSysop ? outbound::SysopListPage(before_entry)
                                      : outbound::NoticeListPage(before_entry);
}

OutMessage ReadRequest(NoticeBoard board, uint16_t entry) {
  return board == NoticeBoard::kSysop ? outbound::SysopRead(entry) : outbound::NoticeRead(entry);
}

OutMessage PostRequest(NoticeBoard board, std::string_view title, std::string_view text) {
  return board == NoticeBoard::kSysop ? outbound::SysopPost(title, text)
                                      : outbound::NoticePost(title, text);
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
