#include "platform/posix/posix_client_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vh {
namespace {

using Deadline = std::chrono::steady_clock::time_point;

// Records events as letters: C connect, D disconnect, R read, W write, E<code> error.
class Recorder : public SocketEvents {
 public:
  explicit Recorder(PosixClientSocket& socket) : socket_(socket) { socket_.SetEvents(this); }
  void OnConnect() override { log += 'C'; }
  void OnDisconnect() override { log += 'D'; }
  void OnRead() override {
    log += 'R';
    char buffer[4];  // deliberately small: the rest waits for the next Poll
    const int n = socket_.Read(buffer, sizeof buffer);
    if (n > 0) received.append(buffer, static_cast<size_t>(n));
  }
  void OnWrite() override { log += 'W'; }
  void OnError(int& code) override {
    log += "E" + std::to_string(code);
    code = 0;
  }
  std::string log;
  std::string received;

 private:
  PosixClientSocket& socket_;
};

// A listening socket on 127.0.0.1 with a kernel-chosen port.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~Listener() {
    if (peer_ >= 0) ::close(peer_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool Listen(int backlog = 4) { return ::listen(fd_, backlog) == 0; }
  int port() const { return port_; }
  // Accepts the pending connection, waiting at most a few seconds.
  bool Accept() {
    pollfd entry{fd_, POLLIN, 0};
    if (::poll(&entry, 1, 5000) != 1) return false;
    peer_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    return peer_ >= 0;
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  // Reads what has arrived, waiting up to 10 ms for the first byte.
  std::string Receive() {
    std::string out;
    pollfd entry{peer_, POLLIN, 0};
    while (::poll(&entry, 1, 10) == 1) {
      char buffer[65536];
      const ssize_t n = ::recv(peer_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    return out;
  }
  void ClosePeer() {
    ::close(peer_);
    peer_ = -1;
  }
  void CloseListener() {
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

// Polls the socket until done() holds, waiting on its descriptor between polls; false when
// five seconds passed first.
bool PollUntil(PosixClientSocket& socket, const std::function<bool()>& done) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (socket.Fd() >= 0) {
      pollfd entry{socket.Fd(), static_cast<short>(socket.Connected() ? POLLIN : POLLOUT), 0};
      ::poll(&entry, 1, 10);
    }
    socket.Poll();
  }
  return true;
}

TEST(PosixClientSocketTest, ConnectsReadsWritesAndSeesThePeerClose) {
  Listener server;
  ASSERT_TRUE(server.Listen());
  PosixClientSocket socket;
  Recorder events(socket);
  socket.SetAddress("127.0.0.1");
  socket.SetPort(server.port());
  EXPECT_EQ(socket.Write("x", 1), 0);  // not connected yet
  socket.Open();
  EXPECT_TRUE(socket.Active());
  ASSERT_TRUE(PollUntil(socket, [&] { return !events.log.empty(); }));
  EXPECT_EQ(events.log, "CW");
  ASSERT_TRUE(server.Accept());

  EXPECT_EQ(socket.Write("ping.\n", 6), 6);
  EXPECT_EQ(server.Receive(), "ping.\n");

  server.Send("hello world");
  server.ClosePeer();
  // Every byte is read (four at a time) before the disconnect is reported.
  ASSERT_TRUE(PollUntil(socket, [&] { return !socket.Active(); }));
  EXPECT_EQ(events.received, "hello world");
  EXPECT_EQ(events.log, "CWRRRD");
  EXPECT_EQ(socket.Write("x", 1), 0);
  EXPECT_EQ(socket.Read(nullptr, 0), -1);
}

TEST(PosixClientSocketTest, RefusedConnectReports10061) {
  Listener closed_port;  // bound but not listening: connects are refused
  PosixClientSocket socket;
  Recorder events(socket);
  socket.SetAddress("127.0.0.1");
  socket.SetPort(closed_port.port());
  socket.Open();
  ASSERT_TRUE(PollUntil(socket, [&] { return !socket.Active(); }));
  EXPECT_EQ(events.log, "E10061");  // never connected: no disconnect
}

TEST(PosixClientSocketTest, CloseReportsDisconnectAndAllowsReopening) {
  Listener server;
  ASSERT_TRUE(server.Listen());
  PosixClientSocket socket;
  Recorder events(socket);
  socket.SetPort(server.port());  // the default address is 127.0.0.1
  socket.Open();
  ASSERT_TRUE(PollUntil(socket, [&] { return socket.Connected(); }));
  socket.Close();
  EXPECT_EQ(events.log, "CWD");
  EXPECT_FALSE(socket.Active());
  EXPECT_EQ(socket.Fd(), -1);
  socket.Close();  // a second close reports nothing
  EXPECT_EQ(events.log, "CWD");

  socket.Open();
  ASSERT_TRUE(PollUntil(socket, [&] { return socket.Connected(); }));
  EXPECT_EQ(events.log, "CWDCW");
}

TEST(PosixClientSocketTest, WriteThatWouldBlockIsFollowedByWriteEvent) {
  Listener server;
  ASSERT_TRUE(server.Listen());
  PosixClientSocket socket;
  Recorder events(socket);
  socket.SetPort(server.port());
  socket.Open();
  ASSERT_TRUE(PollUntil(socket, [&] { return socket.Connected(); }));
  ASSERT_TRUE(server.Accept());
  events.log.clear();

  // Fill the connection while the server does not read.
  std::string chunk(65536, 'x');
  size_t sent = 0;
  int result = 0;
  while (sent < (256u << 20)) {
    result = socket.Write(chunk.data(), static_cast<int>(chunk.size()));
    if (result <= 0) break;
    sent += static_cast<size_t>(result);
  }
  ASSERT_EQ(result, -1);

  size_t drained = 0;
  ASSERT_TRUE(PollUntil(socket, [&] {
    drained += server.Receive().size();
    return events.log == "W";
  }));
  EXPECT_GT(drained, 0u);
}

TEST(PosixClientSocketTest, ConnectThatTakesTooLongReports10060) {
  // A listener whose queue is full leaves further connects unanswered.
  Listener server;
  ASSERT_TRUE(server.Listen(0));
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(server.port()));
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers.push_back(fd);
  }
  PosixClientSocket socket;
  Recorder events(socket);
  socket.SetPort(server.port());
  socket.SetConnectTimeout(50);
  socket.Open();
  const bool ended = PollUntil(socket, [&] { return !socket.Active() || socket.Connected(); });
  for (int fd : fillers) ::close(fd);
  ASSERT_TRUE(ended);
  if (socket.Connected()) GTEST_SKIP() << "this kernel answered the connect anyway";
  EXPECT_EQ(events.log, "E10060");
}

TEST(PosixClientSocketTest, ErrorCodesAreMapped) {
  EXPECT_EQ(PosixClientSocket::MapError(ECONNREFUSED), kErrorConnectionRefused);
  EXPECT_EQ(PosixClientSocket::MapError(ETIMEDOUT), kErrorTimedOut);
  EXPECT_EQ(PosixClientSocket::MapError(ECONNRESET), ECONNRESET);
}

TEST(PosixClientSocketTest, BadPortFailsAtTheNextPoll) {
  PosixClientSocket socket;
  Recorder events(socket);
  socket.SetPort(70000);
  socket.Open();
  EXPECT_TRUE(socket.Active());
  EXPECT_EQ(events.log, "");  // events only come from Poll
  socket.Poll();
  EXPECT_EQ(events.log, "E" + std::to_string(EINVAL));
  EXPECT_FALSE(socket.Active());
}

}  // namespace
}  // namespace vh
