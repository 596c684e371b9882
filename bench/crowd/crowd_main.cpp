// Scripted players walking and chatting around the client under measurement.
// Usage: varnholt-crowd PORT PLAYERS SECONDS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "crowd_players.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PORT PLAYERS SECONDS\n", argv[0]);
    return 2;
  }
  vh::bench::CrowdOptions options;
  options.port = std::atoi(argv[1]);
  options.players = std::atoi(argv[2]);
  options.seconds = std::atoi(argv[3]);
  if (options.port <= 0 || options.players < 0 || options.seconds <= 0) {
    std::fprintf(stderr, "%s: bad arguments\n", argv[0]);
    return 2;
  }
  std::string error;
  const int in = vh::bench::RunCrowd(options, error);
  if (!error.empty()) std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
  return in == options.players ? 0 : 1;
}
