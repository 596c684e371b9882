#pragma once
// The stream targets' second form of input: a list of messages, each a 16-bit length (little
// endian, taken modulo the longest message a frame carries) and that many bytes (fewer when
// the input ends), turned into the frames a peer would send, so that the receiver sees
// arbitrary message contents rather than arbitrary characters.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/com_data.h"
#include "net/frame_codec.h"

namespace vh::fuzz {

inline std::vector<uint8_t> MessagesAsFrames(const uint8_t* data, size_t size) {
  std::vector<uint8_t> wire;
  size_t at = 0;
  while (at + 2 <= size) {
    size_t n = static_cast<size_t>(data[at] | (data[at + 1] << 8)) % (kMaxMessageBytes + 1);
    at += 2;
    if (n > size - at) n = size - at;
    TComData message;
    for (size_t i = 0; i < n; ++i) message.Data[i] = data[at + i];
    message.Len = static_cast<int32_t>(n);
    at += n;
    TComData frame;
    EncodeMessage(message, frame);
    wire.insert(wire.end(), frame.Data.begin(), frame.Data.begin() + frame.Len);
  }
  return wire;
}

// The bytes a stream target puts on the wire: an even first byte - the rest as it is; an odd
// one - the rest as a message list.
inline std::vector<uint8_t> StreamInput(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  if (data[0] % 2 == 0) return std::vector<uint8_t>(data + 1, data + size);
  return MessagesAsFrames(data + 1, size - 1);
}

}  // namespace vh::fuzz
