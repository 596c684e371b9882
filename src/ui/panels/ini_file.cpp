/*
 * Looks up and changes settings directly in a list of text lines, without building a separate
 * table. Find scans the lines anew on each call and reports where the key is or where it would go;
 * Read and WriteString both work from that answer, so they settle on the same line. Nothing here
 * touches the disk: the caller takes the changed text from lines().
 */
#include "ui/panels/ini_file.h"

#include <algorithm>

namespace vh {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  // Text after the bracket is ignored, so "[ Web ] x" gives Web. An unclosed "[Web" is no header.
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line (comments start with ';' or '#').
std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return std::nullopt;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, equals));
}

}  // namespace

IniFile::Place IniFile::Find(std::string_view section, std::string_view key) const {
  Place place;
  bool inside = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionOf(lines_[i])) {
      // The next header ends the search, so a later section of the same name is not looked at.
      if (inside) break;
      inside = SameName(*name, section);
      if (inside) {
        place.section_found = true;
        place.section_end = i + 1;
      }
      continue;
    }
    if (!inside) continue;
    // Blank lines don't move the end. With "[A]", "x=1", "", "[B]" the end of A is 2, so a new key
    // goes right under x=1 and the blank line still parts the sections.
    if (!Trim(lines_[i]).empty()) place.section_end = i + 1;
    const auto found = KeyOf(lines_[i]);
    if (found && !place.key_line && SameName(*found, key)) place.key_line = i;
  }
  return place;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
  const Place place = Find(section, key);
  if (!place.key_line) return std::nullopt;
  const std::string& line = lines_[*place.key_line];
  // KeyOf matched this line, so an '=' is there. The first one splits: "a=b=c" reads as b=c.
  return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
}

// The fallback serves a missing key only; a key with nothing after its '=' gives an empty string.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  return Read(section, key).value_or(std::string(fallback));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  const Place place = Find(section, key);
  if (place.key_line) {
    lines_[*place.key_line] = std::move(line);
  } else if (place.section_found) {
    lines_.insert(lines_.begin() + static_cast<long>(place.section_end), std::move(line));
  } else {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::move(line));
  }
}

}  // namespace vh
