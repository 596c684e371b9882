#pragma once
// The server's end of the fake socket: messages framed and pushed to the client, and the
// messages the client wrote, decoded.
#include "net/frame_codec.h"
#include "platform/fake/fake_socket.h"
#include "protocol/out_message.h"

#include <cstdint>
#include <vector>

namespace vh::testing {

using Bytes = std::vector<uint8_t>;

inline TComData ToCom(const OutMessage& m) {
  TComData c;
  for (int i = 0; i < m.length(); ++i) c.Data[static_cast<size_t>(i)] = m.data()[i];
  c.Len = m.length();
  return c;
}

inline TComData ToCom(const Bytes& bytes) {
  TComData c;
  for (size_t i = 0; i < bytes.size() && i < c.Data.size(); ++i) c.Data[i] = bytes[i];
  c.Len = static_cast<int32_t>(bytes.size());
  return c;
}

// Decoded messages carry zero padding up to a multiple of three bytes.
inline Bytes Padded(Bytes bytes) {
  while (bytes.size() % 3 != 0) bytes.push_back(0);
  return bytes;
}

// The server sends a message.
inline void PushMessage(FakeSocket& socket, const OutMessage& m) {
  TComData frame;
  EncodeMessage(ToCom(m), frame);
  socket.PushIncoming(Bytes(frame.Data.begin(), frame.Data.begin() + frame.Len));
}

// Every message the client wrote to the socket so far, decoded.
inline std::vector<Bytes> SentMessages(const FakeSocket& socket) {
  std::vector<Bytes> out;
  TComData acc;
  for (uint8_t ch : socket.written()) {
    if (!AddFrameChar(acc, ch)) continue;
    TComData m;
    DecodeFrame(acc, m);
    out.emplace_back(m.Data.begin(), m.Data.begin() + m.Len);
    ClearFrame(acc);
  }
  return out;
}

}  // namespace vh::testing
