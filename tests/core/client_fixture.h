#pragma once
#include "core/client.h"
#include "core/recording_world.h"
#include "core/server_wire.h"
#include "platform/fake/fake_platform.h"
#include "platform/temp_folder.h"
#include "ui/toolkit/desktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vh::testing {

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
  void Receive(const OutMessage& m) { PushMessage(socket(), m); }
  // Every message the client wrote to the socket so far, decoded.
  std::vector<Bytes> Sent() const { return SentMessages(platform.fake_socket); }

  FakePlatform platform;
  Desktop desktop;
  TempFolder temp;
  DataFolder folder;
  RecordingSubsystems parts;
  ClientOptions options;
  std::unique_ptr<Client> client;
};

}  // namespace vh::testing
