#pragma once
#include <string>

namespace vh {

// Exit statuses of the client by cause (the program's main returns ProgramState::ExitStatus);
// the manual page lists them.
inline constexpr int kExitNormal = 0;  // the player left, the window closed, an updater took over
inline constexpr int kExitFailure = 1;  // the window or the platform could not be set up
inline constexpr int kExitUsage = 2;    // the command line could not be read
// The connection to the game server could not be made: the name or the port is wrong, it was
// refused or timed out, or it was not remade within a minute after a server change.
inline constexpr int kExitConnectFailed = 3;
// The data folder is missing or holds none of the game's files.
inline constexpr int kExitNoData = 4;
// The server closed the connection outside a server change.
inline constexpr int kExitConnectionLost = 5;
// The server refused this client's version.
inline constexpr int kExitVersionRejected = 6;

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
