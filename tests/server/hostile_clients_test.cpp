// The game server under hostile clients: idle connections, floods of connections and clients
// that never read. The server runs as its own process; every wait has a limit.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "frame_client.h"
#include "net/frame_codec.h"
#include "server/network/server_process.h"
#include "server/options/server_options.h"
#include "world_data.h"

namespace vh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Greets and logs on; the milliseconds until the answer 4 came, or -1.
long LogOnTime(FrameClient& client, const std::string& id) {
  const auto start = SteadyClock::now();
  if (!client.Send({2, 10, 0}) || !client.Send(LogOnRequest(id, ""))) return -1;
  const std::vector<uint8_t> answer = client.Receive(5000);
  if (answer.empty() || answer[0] != 4) return -1;
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
}

class HostileClientsTest : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& extra) {
    std::string error;
    const std::string data = WorldDataDir(error);
    ASSERT_FALSE(data.empty()) << error;
    std::vector<std::string> options = {"--world", data, "--open"};
    options.insert(options.end(), extra.begin(), extra.end());
    ASSERT_TRUE(server_.Start(options, error)) << error;
  }
  ServerProcess server_;
};

TEST_F(HostileClientsTest, FiveHundredIdleConnectionsKeepNobodyOut) {
  Start({});
  // 500 connections that never say a word, 25 from each of 20 addresses (under the cap of
  // 32 per address).
  std::vector<FrameClient> idle(500);
  for (size_t i = 0; i < idle.size(); ++i) {
    const std::string source = "127.0.0." + std::to_string(10 + i / 25);
    ASSERT_TRUE(idle[i].Connect(server_.Port(), source)) << i;
  }
  FrameClient player;
  ASSERT_TRUE(player.Connect(server_.Port()));
  const long ms = LogOnTime(player, "hero");
  ASSERT_GE(ms, 0);
  EXPECT_LT(ms, 1000);
  // The idle ones are still served, not dropped (their log-on time is not up).
  ASSERT_TRUE(idle[0].Send({52, 0, 0}));
  EXPECT_EQ(idle[0].Receive(5000), (std::vector<uint8_t>{253, 0, 0}));
}

TEST_F(HostileClientsTest, CapsAndTheLogOnTimeOut) {
  Start({"--logon-timeout", "1500", "--max-per-address", "3", "--max-connections", "5"});
  auto accepted = [](FrameClient& c) { return !c.ClosedByPeer(300); };
  std::vector<FrameClient> from_one(4);
  for (FrameClient& c : from_one) ASSERT_TRUE(c.Connect(server_.Port(), "127.0.0.40"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(accepted(from_one[i])) << i;
  EXPECT_TRUE(from_one[3].ClosedByPeer(2000));  // the fourth from one address
  std::vector<FrameClient> others(3);
  for (FrameClient& c : others) ASSERT_TRUE(c.Connect(server_.Port(), "127.0.0.41"));
  EXPECT_TRUE(accepted(others[0]));
  EXPECT_TRUE(accepted(others[1]));
  EXPECT_TRUE(others[2].ClosedByPeer(2000));  // the sixth in all
  // Nobody logged on: every one of them is closed when its time is up.
  for (FrameClient& c : from_one) EXPECT_TRUE(c.ClosedByPeer(3000));
  for (FrameClient& c : others) EXPECT_TRUE(c.ClosedByPeer(3000));
  // One that logs on in time stays.
  FrameClient player;
  ASSERT_TRUE(player.Connect(server_.Port()));
  ASSERT_GE(LogOnTime(player, "hero"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  ASSERT_TRUE(player.Send({52, 0, 0}));
  bool answered = false;
  for (int i = 0; i < 200 && !answered; ++i) {
    const std::vector<uint8_t> m = player.Receive(3000);
    if (m.empty()) break;
    answered = m[0] == 253;
  }
  EXPECT_TRUE(answered);
}

TEST_F(HostileClientsTest, ALoggedOnPlayerThatSaysNothingIsClosed) {
  Start({"--idle-timeout", "1500"});
  FrameClient silent, talking;
  ASSERT_TRUE(silent.Connect(server_.Port()));
  ASSERT_TRUE(talking.Connect(server_.Port()));
  ASSERT_GE(LogOnTime(silent, "quiet"), 0);
  ASSERT_GE(LogOnTime(talking, "chatty"), 0);
  // One probes every half second (the client every five) and stays past the idle time; the
  // other sends nothing and is closed.
  const auto until = SteadyClock::now() + std::chrono::milliseconds(3000);
  while (SteadyClock::now() < until) {
    ASSERT_TRUE(talking.Send({52, 0, 0}));
    ASSERT_FALSE(talking.ClosedByPeer(500));
  }
  EXPECT_TRUE(silent.ClosedByPeer(2000));
}

TEST(ServerOptionsTest, ALogOnMayTakeAPersonsTimeAndSilenceAfterItAMinute) {
  // Reading the panel or making the account first takes minutes; the caps above keep the
  // waiting connections in bounds.
  const ServerOptions options;
  EXPECT_GE(options.logon_timeout_ms, 120000);
  EXPECT_EQ(options.idle_timeout_ms, 60000);
}

TEST_F(HostileClientsTest, AClientThatDoesNotReadIsDropped) {
  Start({});
  FrameClient sink;
  const int small = 4096;
  ASSERT_TRUE(sink.Connect(server_.Port()));
  setsockopt(sink.Fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  ASSERT_GE(LogOnTime(sink, "sink"), 0);
  // Chat lines, as fast as the socket takes them, and never a byte read: beyond the chat's
  // rate each is answered with a warning to the sender alone, until the server's bound is
  // reached and it drops the connection.
  const std::vector<uint8_t> line = {22, 4, 0, 's', 'p', 'a', 'm'};
  std::vector<uint8_t> frame(EncodedFrameLength(static_cast<int>(line.size())));
  EncodeFrameText(line.data(), static_cast<int>(line.size()), frame.data());
  std::string probes;
  for (int i = 0; i < 2000; ++i)
    probes.append(reinterpret_cast<const char*>(frame.data()), frame.size());
  const auto end = SteadyClock::now() + std::chrono::seconds(60);
  bool dropped = false;
  while (!dropped && SteadyClock::now() < end) {
    pollfd p{sink.Fd(), POLLOUT, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    const ssize_t sent = send(sink.Fd(), probes.data(), probes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    dropped = sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    dropped = dropped || (p.revents & (POLLHUP | POLLERR)) != 0;
  }
  EXPECT_TRUE(dropped);
  // The others are served as before.
  FrameClient player;
  ASSERT_TRUE(player.Connect(server_.Port()));
  EXPECT_GE(LogOnTime(player, "hero"), 0);
}

}  // namespace
}  // namespace vh::server
