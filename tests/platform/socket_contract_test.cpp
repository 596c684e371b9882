// One contract for every client socket: the test fake and the POSIX socket must both deliver
// the events the connection relies on, in the same order and under the same conditions.
#include "platform/client_socket.h"
#include "platform/fake/fake_socket.h"
#include "platform/posix/posix_client_socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "loopback_listener.h"
#include "socket_event_log.h"

namespace vh {
namespace {

// The fake with a scripted peer: everything happens at the next Poll.
class FakeEnd {
 public:
  ClientSocket& socket() { return socket_; }
  void Listen() {}
  void Refuse() { socket_.SetConnectOutcome(kErrorConnectionRefused); }
  bool Accept() { return true; }
  void Send(const std::string& bytes) { socket_.PushIncoming(bytes); }
  std::string Receive() {
    std::string text = socket_.WrittenText();
    socket_.ClearWritten();
    return text;
  }
  void ClosePeer() { socket_.PeerClose(); }
  bool PollUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) socket_.Poll();
    return done();
  }

 private:
  FakeSocket socket_;
};

// The POSIX socket against a listener on the loopback address.
class PosixEnd {
 public:
  PosixEnd() { socket_.SetPort(listener_.port()); }
  ClientSocket& socket() { return socket_; }
  void Listen() { ASSERT_TRUE(listener_.Listen()); }
  void Refuse() {}  // bound but not listening: connects are refused
  bool Accept() { return listener_.Accept(); }
  void Send(const std::string& bytes) { listener_.Send(bytes); }
  std::string Receive() { return listener_.Receive(); }
  void ClosePeer() { listener_.ClosePeer(); }
  // Polls until done() holds, waiting on the descriptor in between; false after five seconds.
  bool PollUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (socket_.Fd() >= 0) {
        pollfd entry{socket_.Fd(), static_cast<short>(socket_.Connected() ? POLLIN : POLLOUT), 0};
        ::poll(&entry, 1, 10);
      }
      socket_.Poll();
    }
    return true;
  }

 private:
  testing::LoopbackListener listener_;
  PosixClientSocket socket_;
};

template <class End>
class SocketContractTest : public ::testing::Test {
 protected:
  End end;
  ClientSocket& socket = end.socket();
  // Each read event takes four bytes at most.
  testing::SocketEventLog events{socket, 4};
};

using Ends = ::testing::Types<FakeEnd, PosixEnd>;
TYPED_TEST_SUITE(SocketContractTest, Ends);

TYPED_TEST(SocketContractTest, ConnectsWritesReadsAndSeesThePeerCloseAfterTheLastByte) {
  this->end.Listen();
  EXPECT_EQ(this->socket.Address(), "127.0.0.1");  // the defaults
  EXPECT_EQ(this->socket.Write("x", 1), 0);        // not connected yet
  this->socket.Open();
  EXPECT_TRUE(this->socket.Active());
  EXPECT_EQ(this->events.log, "");  // events only come from Poll
  ASSERT_TRUE(this->end.PollUntil([&] { return !this->events.log.empty(); }));
  EXPECT_EQ(this->events.log, "CW");
  ASSERT_TRUE(this->end.Accept());

  EXPECT_EQ(this->socket.Write("ping.\n", 6), 6);
  EXPECT_EQ(this->end.Receive(), "ping.\n");

  this->end.Send("hello world");
  this->end.ClosePeer();
  ASSERT_TRUE(this->end.PollUntil([&] { return !this->socket.Active(); }));
  EXPECT_EQ(this->events.received, "hello world");
  EXPECT_EQ(this->events.log, "CWRRRD");  // every byte is read before the disconnect
  EXPECT_EQ(this->socket.Write("x", 1), 0);
  EXPECT_EQ(this->socket.Read(nullptr, 0), -1);
}

TYPED_TEST(SocketContractTest, BytesWaitingCountsWhatARead) {
  this->end.Listen();
  this->socket.Open();
  ASSERT_TRUE(this->end.PollUntil([&] { return this->events.log == "CW"; }));
  ASSERT_TRUE(this->end.Accept());
  this->events.log.clear();
  this->events.read_size = 0;  // the test reads by itself
  this->end.Send("abcdef");
  ASSERT_TRUE(this->end.PollUntil([&] { return this->socket.BytesWaiting() == 6; }));
  char buffer[4];
  EXPECT_EQ(this->socket.Read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_EQ(this->socket.BytesWaiting(), 2);
  EXPECT_EQ(this->socket.Read(buffer, 4), 2);
  EXPECT_EQ(this->socket.Read(buffer, 4), -1);  // nothing left: would block
}

TYPED_TEST(SocketContractTest, RefusedConnectReports10061AndNoDisconnect) {
  this->end.Refuse();
  this->socket.Open();
  ASSERT_TRUE(this->end.PollUntil([&] { return !this->socket.Active(); }));
  EXPECT_EQ(this->events.log, "E10061");
}

TYPED_TEST(SocketContractTest, CloseReportsDisconnectOnceAndAllowsReopening) {
  this->end.Listen();
  this->socket.Open();
  ASSERT_TRUE(this->end.PollUntil([&] { return this->events.log == "CW"; }));
  this->socket.Close();
  EXPECT_EQ(this->events.log, "CWD");
  EXPECT_FALSE(this->socket.Active());
  this->socket.Close();  // a second close reports nothing
  EXPECT_EQ(this->events.log, "CWD");

  this->socket.Open();
  ASSERT_TRUE(this->end.PollUntil([&] { return this->events.log == "CWDCW"; }));
}

}  // namespace
}  // namespace vh
