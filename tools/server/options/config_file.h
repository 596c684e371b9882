#pragma once
#include <string>
#include <vector>

namespace vh::server {

// One setting of a configuration file: "key = value" on its own line.
struct ConfigEntry {
  std::string key;
  std::string value;
  int line = 0;
};

// Reads a configuration file: one "key = value" a line, blanks around both trimmed; empty
// lines and lines starting with '#' are skipped. A line without '=' or with an empty key is an
// error naming the file and line. False with a reason, also when the file cannot be read.
bool ReadConfigFile(const std::string& path, std::vector<ConfigEntry>& entries, std::string& error);

// The same, of text already read; name is used in errors.
bool ParseConfigText(const std::string& text, const std::string& name,
                     std::vector<ConfigEntry>& entries, std::string& error);

}  // namespace vh::server
