#pragma once
#include <string>

namespace vh::bench {

struct CrowdOptions {
  int port = 0;
  int players = 20;
  int seconds = 70;
  int step_ms = 500;    // each player steps this often
  int chat_ms = 10000;  // and says something this often
  int roam = 6;         // cells a player may stray from where it entered, each way
};

// Logs the players on to 127.0.0.1:port (an open server takes any ID) and lets them walk to
// and fro around the cell where each entered and chat, all on the calling thread with one
// poll loop, until the time is up. Prints "in N" once every player is on the map; returns the
// number that got in.
int RunCrowd(const CrowdOptions& options, std::string& error);

}  // namespace vh::bench
