#include "platform/program_safety.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace vh {
namespace {

// Empty when path's owner and mode are safe for the role it plays (the program, its own
// folder, or a folder further up).
std::string CheckOne(const std::string& path, bool further_up) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return path + " cannot be examined";
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return path + " belongs to another user";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return {};
  if (further_up && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) return {};
  return path + " can be written by other users";
}

std::string Parent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder holding the program, then every folder above it up to the root.
std::string CheckFolders(std::string folder) {
  bool further_up = false;
  for (;;) {
    if (std::string why = CheckOne(folder, further_up); !why.empty()) return why;
    if (folder == "/" || folder == ".") return {};
    folder = Parent(folder);
    further_up = true;
  }
}

std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

std::string UnsafeProgramReason(const std::string& path) {
  const std::string real = RealPath(path);
  if (real.empty()) return path + " cannot be examined";
  struct stat st;
  if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return path + " is not a file";
  // The folder the name lies in decides which file the name means, whatever it links to.
  const std::string folder = RealPath(Parent(path));
  if (folder.empty()) return Parent(path) + " cannot be examined";
  if (std::string why = CheckFolders(folder); !why.empty()) return why;
  if (std::string why = CheckOne(real, false); !why.empty()) return why;
  return CheckFolders(Parent(real));
}

}  // namespace vh
