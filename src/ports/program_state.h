#pragma once
#include <string>

namespace vh {

// Program-wide values shared by the main window and the panels.
struct ProgramState {
  // When set, the next main tick closes the client.
  bool QuitRequested = false;
  // A silent log-on is due after a server change.
  bool ReEnterPending = false;
  // The next main tick redraws the game view.
  bool RedrawRequested = false;
  // Written by the log-on panel; the password is never logged, traced or shown.
  std::string LastLogOnId;
  std::string LastLogOnPassword;
  // The first command-line parameter (the server address), possibly empty.
  std::string StartParam;
};

}  // namespace vh
