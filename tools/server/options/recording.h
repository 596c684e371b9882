#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vh::server {

// One message of a recording made by the client's --record: when it arrived (milliseconds
// after the first) and its bytes.
struct RecordedMessage {
  uint32_t at_ms = 0;
  std::vector<uint8_t> bytes;
};

// Reads a recording ("varnholt recording 1", then "<ms> <hex>" lines). Times must not go
// back; an empty message, bad hex or a message longer than a frame carries is an error.
// False with the line and the reason.
bool ParseRecording(const std::string& text, std::vector<RecordedMessage>& messages,
                    std::string& error);

}  // namespace vh::server
