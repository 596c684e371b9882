#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vh::seeds {

// A short session of play against the demo world server: what each side put on the wire.
struct RecordedPlay {
  std::vector<uint8_t> from_server;  // raw frames, as the client received them
  std::vector<uint8_t> from_client;  // raw frames, as the server received them
};

// Starts varnholt-server on the world of data_dir, logs on, walks, turns, chats, strikes and
// probes for about play_ms, and records both directions. False with a reason on failure.
bool RecordPlay(const std::string& data_dir, int play_ms, RecordedPlay& play, std::string& error);

// The frames of a wire, decoded into messages (the client's codec).
std::vector<std::vector<uint8_t>> DecodeWire(const std::vector<uint8_t>& wire);
// The frame of one message.
std::vector<uint8_t> EncodeWire(const std::vector<uint8_t>& message);

}  // namespace vh::seeds
