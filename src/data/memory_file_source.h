#pragma once
#include <cctype>
#include <map>
#include <string>

#include "data/file_source.h"

namespace vh {

// Files held in memory, found by name with letter case ignored; for tests and tools.
class MemoryFileSource : public FileSource {
 public:
  void Put(std::string_view name, std::vector<uint8_t> bytes) {
    files_[Key(name)] = std::move(bytes);
  }
  void Remove(std::string_view name) { files_.erase(Key(name)); }
  std::optional<std::vector<uint8_t>> ReadWhole(std::string_view name) const override {
    auto it = files_.find(Key(name));
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }

 private:
  static std::string Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
  }
  std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace vh
