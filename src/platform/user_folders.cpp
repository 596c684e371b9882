/*
 * Finds the user's configuration, data and picture folders from XDG settings, falling back to
 * fixed places under HOME, and creates folders on request. The lookups read variables through the
 * Environment function they are given, so they can run on something other than the real process
 * environment; UserDataFolder passes the real one. Where neither a setting nor HOME helps, a
 * lookup returns an empty string, which MakeFolders reports as an error.
 */
#include "platform/user_folders.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vh {

namespace {

constexpr const char* kProgramFolder = "varnholt";

// stat follows symbolic links, so a link to a folder counts as one. Any failure, a missing path
// included, gives false.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A relative value is treated as if the variable were not set, so the caller's default applies.
std::optional<std::string> Absolute(const Environment& env, const std::string& name) {
  std::optional<std::string> value = env(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return value;
}

// A folder under HOME; empty without HOME.
std::string UnderHome(const Environment& env, const std::string& relative) {
  const std::optional<std::string> home = env("HOME");
  if (!home || home->empty()) return {};
  return *home + relative;
}

// The value of `XDG_PICTURES_DIR="..."` in user-dirs.dirs: a quoted "$HOME/..." or absolute
// path (the file's own rules); nullopt when the line is missing or not of that form.
std::optional<std::string> UserDirsPictures(const Environment& env) {
  const std::string config = ConfigHome(env);
  if (config.empty()) return std::nullopt;
  std::ifstream file(config + "/user-dirs.dirs");
  const std::string prefix = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(file, line);) {
    // Matches only at the very start of the line, which passes over commented-out entries. The
    // first match decides: if it is malformed, later lines are not tried.
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    // The length test keeps a lone quote from passing as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    // The character after $HOME must be a slash or the end, so "$HOMES/x" is refused. With
    // HOME=/home/u, "$HOME/Pics" gives /home/u/Pics.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      const std::string home = UnderHome(env, "");
      if (home.empty()) return std::nullopt;
      return home + value.substr(5);
    }
    if (!value.empty() && value.front() == '/') return value;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Environment ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::string ConfigHome(const Environment& env) {
  if (auto dir = Absolute(env, "XDG_CONFIG_HOME")) return *dir;
  return UnderHome(env, "/.config");
}

std::string DataHome(const Environment& env) {
  if (auto dir = Absolute(env, "XDG_DATA_HOME")) return *dir;
  return UnderHome(env, "/.local/share");
}

std::vector<std::string> DataDirs(const Environment& env) {
  std::vector<std::string> dirs;
  const std::string list = env("XDG_DATA_DIRS").value_or("");
  size_t start = 0;
  // The last piece has no colon after it, so colon becomes the list's size and start then moves
  // past it, ending the loop. "/a::b:/c" gives /a and /c: empty and relative pieces are dropped.
  while (start <= list.size()) {
    const size_t colon = std::min(list.find(':', start), list.size());
    const std::string dir = list.substr(start, colon - start);
    if (!dir.empty() && dir.front() == '/') dirs.push_back(dir);
    start = colon + 1;
  }
  // Also reached when the variable is set but holds no absolute path.
  if (dirs.empty()) dirs = {"/usr/local/share", "/usr/share"};
  return dirs;
}

// The user's own user-dirs.dirs entry wins over the environment variable.
std::string PicturesFolder(const Environment& env) {
  if (std::optional<std::string> dir = UserDirsPictures(env)) return *dir;
  if (auto dir = Absolute(env, "XDG_PICTURES_DIR")) return *dir;
  return UnderHome(env, "/Pictures");
}

std::string UserDataFolder() {
  const std::string home = DataHome(ProcessEnvironment());
  // An empty home stays empty; adding the program's folder to it would point at the root of the
  // file system.
  return home.empty() ? std::string() : home + "/" + kProgramFolder;
}

// Sets error only on failure, and folders already made by then are left in place.
bool MakeFolders(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no folder for the player's files (HOME is not set)";
    return false;
  }
  // Each folder from the top down, the way mkdir -p does it.
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    // For "/a/b" the parts are "/a" and then, once no slash is left, the whole path. The search
    // starts at 1 so that the leading slash does not yield an empty part.
    const std::string part = path.substr(0, at);
    // EEXIST is let through because another process may create the folder between the check and
    // mkdir. New folders are open to their owner only.
    if (!part.empty() && !IsFolder(part) && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + std::strerror(errno);
      return false;
    }
    if (at == std::string::npos) break;
  }
  // Catches a plain file standing at the path, which EEXIST above lets pass.
  if (!IsFolder(path)) {
    error = path + ": not a folder";
    return false;
  }
  return true;
}

}  // namespace vh
