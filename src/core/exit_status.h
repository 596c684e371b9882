#pragma once

namespace vh {

// The client's exit status, one for each way it can end. The manual page lists them; scripts
// and the desktop can tell a player's quit from a failure by them.
enum class ExitStatus : int {
  kOk = 0,               // the player left, the window was closed, or an updater took over
  kFailure = 1,          // the window or the platform could not be set up
  kUsage = 2,            // the command line could not be read
  kNoData = 3,           // the data folder is missing or holds none of the game's files
  kConnectFailed = 4,    // the server's name, address or port is wrong, or it cannot be reached
  kConnectionLost = 5,   // the server closed the connection outside a server change
  kVersionRejected = 6,  // the server refused this client's version
};

}  // namespace vh
