#pragma once
#include "core/client.h"
#include "core/recording_world.h"
#include "net/frame_codec.h"
#include "platform/fake/fake_platform.h"
#include "platform/temp_folder.h"
#include "protocol/out_message.h"
#include "ui/toolkit/desktop.h"

#include <gtest/gtest.h>

#include <memory>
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

// A client on the fake platform with recording subsystems and an empty data folder.
class ClientTest : public ::testing::Test {
 protected:
  ClientTest() : folder(temp.path()) {}

  // What the client is made with.
  virtual Subsystems Parts() { return parts.All(); }
  void MakeClient() {
    if (!client) client = std::make_unique<Client>(platform, folder, options, desktop, Parts());
  }
  TFrmZnMain& main() { return client->main(); }
  FakeSocket& socket() { return platform.fake_socket; }

  // Starts the client and lets the connect complete; the call log is emptied afterwards.
  void Connect() {
    MakeClient();
    client->Start();
    Step();
    ASSERT_TRUE(client->sockets().Connected());
    parts.log.calls.clear();
  }
  void Step() { client->loop().RunOnce(); }
  // Runs the loop until the fake clock moved by ms.
  void RunFor(uint32_t ms) {
    const uint32_t end = platform.fake_clock.Now() + ms;
    while (Elapsed(end, platform.fake_clock.Now()) > 0 && client->loop().RunOnce()) {
    }
  }
  void Dispatch(const OutMessage& m) { main().ProcessMessage(ToCom(m)); }

  // The server sends a message.
  void Receive(const OutMessage& m) {
    TComData frame;
    EncodeMessage(ToCom(m), frame);
    socket().PushIncoming(Bytes(frame.Data.begin(), frame.Data.begin() + frame.Len));
  }
  // Every message the client wrote to the socket so far, decoded.
  std::vector<Bytes> Sent() const {
    std::vector<Bytes> out;
    TComData acc;
    for (uint8_t ch : platform.fake_socket.written()) {
      if (!AddFrameChar(acc, ch)) continue;
      TComData m;
      DecodeFrame(acc, m);
      out.emplace_back(m.Data.begin(), m.Data.begin() + m.Len);
      ClearFrame(acc);
    }
    return out;
  }

  FakePlatform platform;
  Desktop desktop;
  TempFolder temp;
  DataFolder folder;
  RecordingSubsystems parts;
  ClientOptions options;
  std::unique_ptr<Client> client;
};

}  // namespace vh::testing
