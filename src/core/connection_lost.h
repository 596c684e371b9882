#pragma once

namespace vh {

class Dialogs;

// What the player is told when the server closes the connection outside a server change (the
// server stopped, the network went away, the server's log-on time ran out). The client ends
// once the box is closed; a headless run writes it out and ends at once.
inline constexpr const char* kConnectionLostText =
    "Connection to the server lost. Start Varnholt again to play on.";

void ShowConnectionLost(Dialogs& dialogs);

}  // namespace vh
