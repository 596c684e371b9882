#pragma once
// The server-stream target's seeds from the hostile-client cases of the server's tests: after a
// log-on, casts that reach too far or come by the wrong request, texts with control bytes for
// other players and the log, and floods of every kind of request.
#include <cstdint>
#include <string>
#include <vector>

namespace vh::seeds {

struct HostileRequests {
  std::string name;
  std::vector<std::vector<uint8_t>> messages;  // the log-on first
};

std::vector<HostileRequests> HostileRequestSeeds();

}  // namespace vh::seeds
