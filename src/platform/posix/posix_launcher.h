#pragma once
#include "platform/launcher.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace vh {

// Starts programs with posix_spawn: no shell, no waiting. Started children are reaped without
// blocking (waitpid with WNOHANG) on every later call and whenever the loop calls
// ReapChildren, so no process-wide SIGCHLD setting is changed.
class PosixLauncher : public Launcher {
 public:
  PosixLauncher() = default;
  ~PosixLauncher() override;
  PosixLauncher(const PosixLauncher&) = delete;
  PosixLauncher& operator=(const PosixLauncher&) = delete;

  bool StartProgram(const std::string& path) override;
  // Runs the opener ("xdg-open", looked up on PATH) with the address as its one argument.
  // An empty address, one beginning with '-' (it would be taken as an option) or one holding
  // a control character is refused with a warning.
  bool OpenUrl(const std::string& url) override;
  // Running until the opener has ended; then opened for exit status 0, failed otherwise.
  UrlOpening LastUrlOpening() override;

  // Collects children that have ended; never waits.
  void ReapChildren();
  // The program OpenUrl runs; a name is looked up on PATH.
  void SetOpener(const std::string& opener) { opener_ = opener; }
  // Children started and not yet reaped.
  size_t running() const { return children_.size(); }

 private:
  // The child's id, or 0 when it could not start.
  pid_t Spawn(const std::vector<std::string>& argv, bool search_path);

  std::string opener_ = "xdg-open";
  std::vector<pid_t> children_;
  // The opener of the last OpenUrl while it runs (0 otherwise), and what it did.
  pid_t url_child_ = 0;
  UrlOpening url_opening_ = UrlOpening::kFailed;
};

}  // namespace vh
