/*
 * Finds the user's folders through an Environment function instead of asking the process directly,
 * so the caller decides which variables are seen. ConfigHome and DataHome take a variable that
 * passes Absolute or else a default under the home folder. PicturesFolder first reads
 * user-dirs.dirs, which it finds through ConfigHome, and turns to the variable and the default
 * only when that yields nothing.
 */
#include "app/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vh {
namespace {

std::optional<std::string> Absolute(const Environment& env, const std::string& name) {
  std::optional<std::string> value = env(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return value;
}

std::string Home(const Environment& env) {
  return env("HOME").value_or("");
}

// The value of `XDG_PICTURES_DIR="..."` in user-dirs.dirs: a quoted "$HOME/..." or absolute
// path (the file's own rules); nullopt when the line is missing or not of that form.
std::optional<std::string> UserDirsPictures(const Environment& env) {
  std::ifstream file(ConfigHome(env) + "/user-dirs.dirs");
  const std::string prefix = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(file, line);) {
    // The first line that begins with the prefix decides the result, even when its value is then
    // refused; commented or indented lines do not match.
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    // The name must end after "$HOME", so "$HOMES/x" is not taken for the home folder. With
    // HOME=/home/u, "$HOME/Art" becomes "/home/u/Art".
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
      return Home(env) + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Environment ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // A std::string must not be made from a null pointer. A variable that is set but empty still
    // comes back as an empty string, not as nullopt.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::string ConfigHome(const Environment& env) {
  return Absolute(env, "XDG_CONFIG_HOME").value_or(Home(env) + "/.config");
}

std::string DataHome(const Environment& env) {
  return Absolute(env, "XDG_DATA_HOME").value_or(Home(env) + "/.local/share");
}

std::vector<std::string> DataDirs(const Environment& env) {
  std::vector<std::string> dirs;
  const std::string list = env("XDG_DATA_DIRS").value_or("");
  size_t start = 0;
  // For "/a::b:/c" this keeps "/a" and "/c" and drops the empty and the relative entry. After the
  // last entry colon equals the list's size, so start passes it and the loop ends. An empty list
  // yields one empty entry, which is dropped, and the defaults below apply.
  while (start <= list.size()) {
    const size_t colon = std::min(list.find(':', start), list.size());
    const std::string dir = list.substr(start, colon - start);
    if (!dir.empty() && dir.front() == '/') dirs.push_back(dir);
    start = colon + 1;
  }
  if (dirs.empty()) dirs = {"/usr/local/share", "/usr/share"};
  return dirs;
}

std::string PicturesFolder(const Environment& env) {
  if (std::optional<std::string> dir = UserDirsPictures(env)) return *dir;
  return Absolute(env, "XDG_PICTURES_DIR").value_or(Home(env) + "/Pictures");
}

bool MakeFolders(const std::string& path, std::string& error) {
  std::error_code ec;
  // A folder that already exists sets no error, so it counts as success.
  std::filesystem::create_directories(path, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  return true;
}

}  // namespace vh
