#pragma once
#include <string>

namespace vh {

// What became of the last OpenUrl: the browser opener is still running, it opened the page,
// or it failed (it could not start, or it ended with an error: no browser, no method).
enum class UrlOpening { kRunning, kOpened, kFailed };

// Starts other programs. Never through a shell, never waiting for them.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the program at the given host path without arguments; false when it could not start.
  virtual bool StartProgram(const std::string& path) = 0;
  // Opens a web address in the user's browser (xdg-open, the address as one argument).
  virtual bool OpenUrl(const std::string& url) = 0;
  // Asked after OpenUrl, from the loop, without waiting. An opener that keeps running (some
  // wait for the browser to close) is the caller's to count as opened after a while.
  virtual UrlOpening LastUrlOpening() { return UrlOpening::kOpened; }
};

}  // namespace vh
