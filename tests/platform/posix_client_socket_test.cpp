#include "platform/posix/posix_client_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_listener.h"
#include "socket_event_log.h"

namespace vh {
namespace {

using Deadline = std::chrono::steady_clock::time_point;

// The events every client socket delivers are checked in socket_contract_test.cpp; these are
// what only the POSIX socket does (real back-pressure, connect timeouts, error numbers).

using Listener = testing::LoopbackListener;

// Each read event takes four bytes at most.
class Recorder : public testing::SocketEventLog {
 public:
  explicit Recorder(ClientSocket& socket) : SocketEventLog(socket, 4) {}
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

namespace vh {
namespace {

// A name server that answers only when the test lets it.
struct SlowResolver {
  std::mutex mutex;
  std::condition_variable answer;
  bool release = false;
  LookupResult result;
  std::atomic<int> calls{0};

  AddressLookup::Resolver Function() {
    return [this](const std::string&, int) {
      ++calls;
      std::unique_lock<std::mutex> lock(mutex);
      answer.wait(lock, [this] { return release; });
      return result;
    };
  }
  void Release(LookupResult r) {
    std::lock_guard<std::mutex> lock(mutex);
    result = std::move(r);
    release = true;
    answer.notify_all();
  }
};

TEST(PosixClientSocketTest, ANameIsLookedUpWithoutHoldingTheLoop) {
  Listener server;
  ASSERT_TRUE(server.Listen());
  SlowResolver names;
  PosixClientSocket socket;
  Recorder events(socket);
  socket.SetResolver(names.Function());
  socket.SetAddress("game.example");
  socket.SetPort(server.port());
  socket.Open();  // returns while the name server has not answered
  EXPECT_TRUE(socket.Resolving());
  for (int i = 0; i < 5; ++i) socket.Poll();
  EXPECT_EQ(events.log, "");
  names.Release(*AddressLookup::Numeric("127.0.0.1", server.port()));
  ASSERT_TRUE(PollUntil(socket, [&] { return !events.log.empty(); }));
  EXPECT_EQ(events.log, "CW");
  EXPECT_EQ(names.calls, 1);
}

TEST(PosixClientSocketTest, ANameThatDoesNotResolveReports11001) {
  SlowResolver names;
  names.Release({{}, "Name or service not known"});
  PosixClientSocket socket;
  Recorder events(socket);
  socket.SetResolver(names.Function());
  socket.SetAddress("no-such-host.invalid");
  socket.Open();
  ASSERT_TRUE(PollUntil(socket, [&] { return !socket.Active(); }));
  EXPECT_EQ(events.log, "E" + std::to_string(kErrorHostNotFound));
}

TEST(PosixClientSocketTest, AnAbandonedLookUpIsForgotten) {
  auto names = std::make_shared<SlowResolver>();
  {
    PosixClientSocket socket;
    Recorder events(socket);
    // The worker keeps the name server alive: it may start only after the test is over.
    socket.SetResolver(
        [names](const std::string& host, int port) { return names->Function()(host, port); });
    socket.SetAddress("game.example");
    socket.Open();
    socket.Close();  // before the answer: nothing is reported, ever
    EXPECT_FALSE(socket.Active());
    names->Release({});
    for (int i = 0; i < 5; ++i) socket.Poll();
    EXPECT_EQ(events.log, "");
  }  // the socket goes while the worker may still be finishing: its state is its own
}

}  // namespace
}  // namespace vh
