#pragma once

namespace vh {

class Dialogs;

// What the player is told about the connection.

// The box shown when the server closes the connection outside a server change (the server
// stopped, the network went away, the server's log-on time ran out). The client ends once the
// box is closed; a headless run writes it out and ends at once.
inline constexpr const char* kConnectionLostText =
    "Connection to the server lost. Start Varnholt again to play on.";

// The network-state line while the client reconnects after a server change.
inline constexpr const char* kReconnectingText = "Moving";

// Shows kConnectionLostText in a box (and says so in the log).
void ShowConnectionLost(Dialogs& dialogs);

}  // namespace vh
