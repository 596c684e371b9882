#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vh::bench {

// What a run of scripted players measured.
struct LoadReport {
  int logged_on = 0;
  long steps_sent = 0;
  long chats_sent = 0;
  long samples = 0;  // steps seen on another player's connection
  double p50_ms = 0, p99_ms = 0, max_ms = 0;
  double logon_ms = 0;  // until the last player was in
};

struct LoadOptions {
  int players = 200;
  int seconds = 60;
  int step_ms = 500;    // each player steps this often
  int chat_ms = 10000;  // and says something this often
  bool create_accounts = true;
};

// Connects the players to 127.0.0.1:port, creates their accounts and logs them on, then walks
// and chats for the time given, all on the calling thread with one poll loop. The delay of a
// step is from the moment a player sent it to the moment each other player's connection has
// decoded the server's message 31 for it.
LoadReport RunPlayers(int port, const LoadOptions& options);

}  // namespace vh::bench
