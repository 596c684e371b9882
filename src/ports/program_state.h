#pragma once
#include <string>

namespace vh {

// Exit statuses of the client by cause (the program's main returns ProgramState::ExitStatus).
inline constexpr int kExitNormal = 0;
// The connection to the game server could not be made: refused, timed out, or not remade
// within a minute after a server change.
inline constexpr int kExitConnectFailed = 3;

// Program-wide values shared by the main window and the panels.
struct ProgramState {
  // When set, the next main tick closes the client.
  bool QuitRequested = false;
  // A silent log-on is due after a server change.
  bool ReEnterPending = false;
  // The next main tick redraws the game view.
  bool RedrawRequested = false;
  // What the program returns once it has closed (kExitNormal, kExitConnectFailed).
  int ExitStatus = kExitNormal;
  // Written by the log-on panel; the password is never logged, traced or shown.
  std::string LastLogOnId;
  std::string LastLogOnPassword;
  // The first command-line parameter (the server address), possibly empty.
  std::string StartParam;
};

}  // namespace vh
