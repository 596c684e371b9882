#pragma once
#include <cstdint>
#include <functional>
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
  long probes = 0;  // probes answered
  double probe_p50_ms = 0, probe_p99_ms = 0, probe_max_ms = 0;
  double logon_ms = 0;  // until the last player was in
};

struct LoadOptions {
  int players = 200;
  int seconds = 60;  // of play measured
  // The play measured begins this long after the last player is in, once the server has told
  // everybody of the last ones.
  int settle_ms = 2000;
  int step_ms = 500;    // each player steps this often
  int chat_ms = 10000;  // and says something this often
  int probe_ms = 1000;  // and sends a network-state probe this often (0: never)
  bool create_accounts = true;
  std::string password = "walking1";
  // The listening address player i connects to.
  std::function<std::string(int)> host = [](int) { return std::string("127.0.0.1"); };
  // The address player i connects from (empty: any).
  std::function<std::string(int)> source = [](int) { return std::string(); };
  // Player i's account name.
  std::function<std::string(int)> name = [](int i) { return "walker" + std::to_string(i); };
  // The players are shared out over this many threads, each with its own loop, so that
  // the load's own work does not delay what it measures.
  int threads = 1;
  // Called once, when the play measured begins (from one of the threads).
  std::function<void()> measuring;
  // Ends the run as soon as the last player is in.
  bool stop_when_all_in = false;
  // Gives up when not everybody is in after this long.
  int logon_limit_s = 120;
};

// Connects the players to the port, creates their accounts or not, logs them on, then walks,
// chats and probes for the time given. The delay of a step is from the moment a player sent it
// to the moment another player of the same thread has decoded the server's message 31 for it;
// a probe's from its sending to its answer (253).
LoadReport RunPlayers(int port, const LoadOptions& options);

}  // namespace vh::bench
