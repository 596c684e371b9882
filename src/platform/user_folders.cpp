#include "platform/user_folders.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vh {

namespace {

constexpr const char* kProgramFolder = "varnholt";

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string UserDataFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') {
    return std::string(data_home) + "/" + kProgramFolder;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == 0) return {};
  return std::string(home) + "/.local/share/" + kProgramFolder;
}

bool MakeFolders(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no folder for the player's files (HOME is not set)";
    return false;
  }
  // Each folder from the top down, the way mkdir -p does it.
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    if (!part.empty() && !IsFolder(part) && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + std::strerror(errno);
      return false;
    }
    if (at == std::string::npos) break;
  }
  if (!IsFolder(path)) {
    error = path + ": not a folder";
    return false;
  }
  return true;
}

}  // namespace vh
