#include "server/options/config_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vh::server {

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool ParseConfigText(const std::string& text, const std::string& name,
                     std::vector<ConfigEntry>& entries, std::string& error) {
  entries.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const size_t equals = trimmed.find('=');
    ConfigEntry entry;
    entry.line = number;
    if (equals != std::string::npos) {
      entry.key = Trimmed(trimmed.substr(0, equals));
      entry.value = Trimmed(trimmed.substr(equals + 1));
    }
    if (entry.key.empty()) {
      error = name + " line " + std::to_string(number) + ": expected 'key = value'";
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

bool ReadConfigFile(const std::string& path, std::vector<ConfigEntry>& entries,
                    std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read " + path + ": it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return ParseConfigText(text.str(), path, entries, error);
}

}  // namespace vh::server
