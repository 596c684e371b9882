#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// A settings file of sections ("[name]") and keys ("key=value"), kept as its lines so that
// writing a key changes only that key's line and everything else (comments, other sections,
// unknown lines) is written back as it was. Section and key names compare without regard to
// ASCII letter case; blanks around names and values are dropped when reading.
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  const std::vector<std::string>& lines() const { return lines_; }

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // Replaces the key's line (the first one, in the first matching section) with key=value in
  // the given spelling; adds the key at the end of the section, or the section at the end of
  // the file, when missing.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Place {
    size_t section_end = 0;  // line after the section's last line
    std::optional<size_t> key_line;
    bool section_found = false;
  };
  Place Find(std::string_view section, std::string_view key) const;

  std::vector<std::string> lines_;
};

}  // namespace vh
