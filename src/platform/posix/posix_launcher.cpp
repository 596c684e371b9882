#include "platform/posix/posix_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

extern char** environ;

namespace vh {

PosixLauncher::~PosixLauncher() {
  ReapChildren();
}

void PosixLauncher::ReapChildren() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [this](pid_t pid) {
                                   int status = 0;
                                   const pid_t result = ::waitpid(pid, &status, WNOHANG);
                                   if (result == 0) return false;
                                   // Ended, or no longer ours to wait for.
                                   if (pid == url_child_) {
                                     const bool opened = result == pid && WIFEXITED(status) &&
                                                         WEXITSTATUS(status) == 0;
                                     url_opening_ =
                                         opened ? UrlOpening::kOpened : UrlOpening::kFailed;
                                     url_child_ = 0;
                                   }
                                   return true;
                                 }),
                  children_.end());
}

pid_t PosixLauncher::Spawn(const std::vector<std::string>& argv, bool search_path) {
  ReapChildren();
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int error = search_path
                        ? ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)
                        : ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    Log(LogLevel::kWarning, "cannot start %s: %s", args[0], std::strerror(error));
    return 0;
  }
  children_.push_back(pid);
  return pid;
}

bool PosixLauncher::StartProgram(const std::string& path) {
  if (path.empty()) return false;
  // A path without a folder would be searched on PATH by the shell's rules; the program is
  // meant to be the one in the data folder, so name it as a relative path.
  const std::string program = path.find('/') == std::string::npos ? "./" + path : path;
  return Spawn({program}, false) != 0;
}

bool PosixLauncher::OpenUrl(const std::string& url) {
  const bool control = std::any_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (url.empty() || url.front() == '-' || control) {
    Log(LogLevel::kWarning, "web address refused: empty, starts with '-' or holds control codes");
    url_child_ = 0;
    url_opening_ = UrlOpening::kFailed;
    return false;
  }
  url_child_ = Spawn({opener_, url}, true);
  url_opening_ = url_child_ != 0 ? UrlOpening::kRunning : UrlOpening::kFailed;
  return url_child_ != 0;
}

UrlOpening PosixLauncher::LastUrlOpening() {
  ReapChildren();
  return url_opening_;
}

}  // namespace vh
