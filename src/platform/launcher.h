#pragma once
#include <string>

namespace vh {

// Starts other programs. Never through a shell, never waiting for them.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the program at the given host path without arguments; false when it could not start.
  virtual bool StartProgram(const std::string& path) = 0;
  // Opens a web address in the user's browser (xdg-open, the address as one argument).
  virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace vh
