/*
 * Reads a whole file and cuts it into lines, or gives a one-line message instead.
 */
#include "ui/panels/help_text.h"

#include "data/file_source.h"

namespace vh {

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // npos + 1 wraps to 0, so without this exit remove_prefix would take nothing away and the last
    // line would be added forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> ReadHelpLines(const FileSource& files, std::string_view name) {
  const auto bytes = files.ReadWhole(name);
  if (!bytes) return {std::string(name) + " was not found in the data folder."};
  if (bytes->empty()) return {std::string(name) + " is empty."};
  return SplitTextLines(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace vh
