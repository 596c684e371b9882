#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "socket_event_log.h"

namespace vh {
namespace {

using EventLog = testing::SocketEventLog;

TEST(FakePlatformTest, WaitEventPopsQueuedEventsThenLetsTimePass) {
  FakePlatform platform;
  platform.fake_clock.Set(0xFFFFFFF0u);
  InputEvent key;
  key.type = InputEvent::Type::kKeyDown;
  key.key = KeyCode::kEnter;
  platform.PushEvent(key);

  InputEvent event;
  ASSERT_TRUE(platform.WaitEvent(event, 50));
  EXPECT_EQ(event.type, InputEvent::Type::kKeyDown);
  EXPECT_EQ(event.key, KeyCode::kEnter);
  EXPECT_EQ(platform.clock().Now(), 0xFFFFFFF0u);

  EXPECT_FALSE(platform.WaitEvent(event, 50));
  EXPECT_FALSE(platform.WaitEvent(event, 0));
  EXPECT_EQ(platform.clock().Now(), 0x22u);  // wrapped
  EXPECT_EQ(Elapsed(platform.clock().Now(), 0xFFFFFFF0u), 50);
  EXPECT_EQ(platform.waited_ms(), 50u);
}

TEST(FakePlatformTest, RandomIsDeterministicAndScriptable) {
  FakeRandom a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    const uint32_t value = a.Next(10);
    EXPECT_EQ(value, b.Next(10));
    EXPECT_LT(value, 10u);
  }
  EXPECT_EQ(a.Next(0), 0u);
  a.Push(42);
  // A pushed value still goes through the range: 42 % 10 = 2.
  EXPECT_EQ(a.Next(10), 2u);
}

TEST(FakeSocketTest, ConnectReadWriteAndPeerClose) {
  FakeSocket socket;
  EventLog events(socket);
  EXPECT_EQ(socket.Write("x", 1), 0);  // not connected
  socket.SetAddress("10.0.0.1");
  socket.SetPort(7000);
  socket.Open();
  EXPECT_TRUE(socket.Active());
  EXPECT_FALSE(socket.Connected());
  socket.Poll();
  EXPECT_EQ(events.log, "CW");
  EXPECT_EQ(socket.opened_address(), "10.0.0.1");
  EXPECT_EQ(socket.opened_port(), 7000);

  socket.PushIncoming(std::string("hello world"));
  events.read_size = 5;  // the reader takes only part: OnRead comes again at the next Poll
  socket.Poll();
  socket.Poll();
  EXPECT_EQ(events.received, "hello worl");
  socket.PeerClose();
  socket.Poll();  // the last byte is read first
  EXPECT_EQ(events.received, "hello world");
  // Eleven bytes in pieces of 5 take three reads, 5 + 5 + 1, and the disconnect follows the last
  // one.
  EXPECT_EQ(events.log, "CWRRRD");
  EXPECT_FALSE(socket.Active());

  EXPECT_EQ(socket.Write("abc", 3), 0);
  socket.Poll();
  EXPECT_EQ(events.log, "CWRRRD");
}

TEST(FakeSocketTest, ScriptedWritesAndWriteEvents) {
  FakeSocket socket;
  EventLog events(socket);
  socket.Open();
  socket.Poll();
  events.log.clear();

  socket.QueueWriteResult(-1);
  socket.QueueWriteResult(2);
  EXPECT_EQ(socket.Write("abcd", 4), -1);
  socket.Poll();  // the next write would take bytes: writable again
  EXPECT_EQ(events.log, "W");
  EXPECT_EQ(socket.Write("abcd", 4), 2);
  EXPECT_EQ(socket.Write("cd", 2), 2);
  EXPECT_EQ(socket.WrittenText(), "abcd");
  socket.Poll();
  EXPECT_EQ(events.log, "WW");  // after the partial write

  // Unlike a queued result, which serves one write, the limit holds until it is changed.
  socket.SetWriteLimit(-1);
  EXPECT_EQ(socket.Write("e", 1), -1);
  socket.Poll();
  EXPECT_EQ(events.log, "WW");  // still blocked
  socket.SetWriteLimit(FakeSocket::kUnlimited);
  socket.Poll();
  EXPECT_EQ(events.log, "WWW");
  ASSERT_EQ(socket.write_calls().size(), 4u);
  EXPECT_EQ(socket.write_calls()[0].result, -1);

  socket.Close();
  // Close reports the disconnect directly, with no Poll between.
  EXPECT_EQ(events.log, "WWWD");
  EXPECT_EQ(socket.close_count(), 1);
}

TEST(FakeSocketTest, ConnectFailuresAndErrors) {
  FakeSocket socket;
  EventLog events(socket);
  socket.SetConnectOutcome(kErrorConnectionRefused);
  socket.Open();
  socket.Poll();
  EXPECT_EQ(events.log, "E10061");  // no disconnect: it never connected
  EXPECT_FALSE(socket.Active());

  events.log.clear();
  // With no outcome set the connect stays pending, so Poll reports nothing until CompleteConnect.
  socket.SetConnectOutcome(std::nullopt);
  socket.Open();
  socket.Poll();
  socket.Poll();
  EXPECT_EQ(events.log, "");
  socket.CompleteConnect(0);
  socket.Poll();
  EXPECT_EQ(events.log, "CW");

  socket.Fail(10054);
  socket.Poll();
  // A connection that was up reports the error and then the disconnect.
  EXPECT_EQ(events.log, "CWE10054D");
  EXPECT_FALSE(socket.Active());
}

}  // namespace
}  // namespace vh
