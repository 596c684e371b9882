// The game server as a service, run as its own process: what it logs, its signals, its
// listeners of both families and its one database.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame_client.h"
#include "platform/work_file.h"
#include "server/accounts/accounts.h"
#include "server/network/server_process.h"
#include "world_data.h"

namespace vh::server {
namespace {

std::string Fresh(const std::string& name) {
  const std::string path = vh::testing::WorkFile("service_" + name);
  std::filesystem::remove_all(path);
  return path;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits until the file holds the text (a log line the server writes), up to the limit.
bool WaitFor(const std::string& path, const std::string& text, int timeout_ms = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Slurp(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::vector<uint8_t> Create(const std::string& id, const std::string& password) {
  std::vector<uint8_t> request = LogOnRequest(id, password);
  request[0] = 4;
  return request;
}

class ServiceProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    data_ = WorldDataDir(error);
    ASSERT_FALSE(data_.empty()) << error;
  }
  std::string data_;
};

TEST_F(ServiceProcessTest, LogsTheSessionSavesOnSighupAndReadsTheConfigurationAgain) {
  const std::string db = Fresh("session.db");
  const std::string log = Fresh("session.log");
  const std::string config = Fresh("session.conf");
  std::ofstream(config) << "world = " << data_ << "\nhash-cost = minimum\ndatabase = " << db
                        << "\nlogon-timeout = 60000\n";
  ServerProcess server;
  server.StderrTo(log);
  std::string error;
  ASSERT_TRUE(server.Start({"--config=" + config}, error)) << error;
  ASSERT_TRUE(WaitFor(log, "<6>listening on 127.0.0.1:" + std::to_string(server.Port())));

  FrameClient player;
  ASSERT_TRUE(player.Connect(server.Port()));
  ASSERT_TRUE(player.Send({2, 10, 0}));
  ASSERT_TRUE(player.Send(Create("hero", "s3cret-word")));
  EXPECT_EQ(player.Receive(), (std::vector<uint8_t>{1, 0, 0}));
  ASSERT_TRUE(player.Send(LogOnRequest("hero", "not-the-word")));
  EXPECT_EQ(player.Receive(), (std::vector<uint8_t>{5, 0, 0}));
  ASSERT_TRUE(player.Send(LogOnRequest("hero", "s3cret-word")));
  EXPECT_EQ(player.Receive(), (std::vector<uint8_t>{4, 0, 0}));
  EXPECT_TRUE(WaitFor(log, "127.0.0.1: account \"hero\" created"));
  EXPECT_TRUE(WaitFor(log, "<5>127.0.0.1: wrong password for \"hero\""));
  EXPECT_TRUE(WaitFor(log, "127.0.0.1: \"hero\" logged on"));

  // SIGHUP: the character is stored, and a shorter log-on time-out holds from now on.
  std::ofstream(config) << "world = " << data_ << "\nhash-cost = minimum\ndatabase = " << db
                        << "\nlogon-timeout = 300\n";
  ASSERT_EQ(kill(server.Pid(), SIGHUP), 0);
  EXPECT_TRUE(WaitFor(log, "<6>saved 1 character"));
  EXPECT_TRUE(WaitFor(log, "<5>configuration read"));
  FrameClient idle;
  ASSERT_TRUE(idle.Connect(server.Port()));
  EXPECT_TRUE(idle.ClosedByPeer(5000));
  EXPECT_TRUE(WaitFor(log, "127.0.0.1: closed: no log-on in time"));
  // The player who had logged on is still served.
  ASSERT_TRUE(player.Send({52, 0, 0}));
  EXPECT_FALSE(player.Until(253, 5000).empty());

  // A configuration that no longer reads is refused and the server goes on as it was.
  std::ofstream(config) << "port = many\n";
  ASSERT_EQ(kill(server.Pid(), SIGHUP), 0);
  EXPECT_TRUE(WaitFor(log, "<3>the configuration is kept as it was: " + config + " line 1"));

  ASSERT_EQ(kill(server.Pid(), SIGTERM), 0);
  EXPECT_EQ(server.Wait(10000), 0);
  const std::string text = Slurp(log);
  EXPECT_NE(text.find("\"hero\" logged off"), std::string::npos) << text;
  EXPECT_NE(text.find("<6>stopped"), std::string::npos) << text;
  // No password in the log, right or wrong; every line carries its level.
  EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
  EXPECT_EQ(text.find("not-the"), std::string::npos) << text;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.size() > 3 && line[0] == '<' && line[2] == '>') << line;
  }
  Accounts accounts;
  ASSERT_TRUE(accounts.Open(db, error)) << error;
  Account hero;
  ASSERT_EQ(accounts.Find("hero", hero), Accounts::Result::kDone);
  EXPECT_TRUE(hero.character.placed);
}

TEST_F(ServiceProcessTest, ASecondServerOnTheSameDatabaseRefusesToStart) {
  const std::string db = Fresh("shared.db");
  ServerProcess first;
  std::string error;
  ASSERT_TRUE(first.Start({"--world", data_, "--open", "--db", db}, error)) << error;
  const std::string log = Fresh("second.log");
  ServerProcess second;
  second.StderrTo(log);
  EXPECT_FALSE(second.Start({"--world", data_, "--open", "--db", db}, error));
  EXPECT_NE(Slurp(log).find("<3>" + db + " is in use by another server"), std::string::npos)
      << Slurp(log);
  // The first is unharmed, and a password is still set beside it.
  FrameClient client;
  ASSERT_TRUE(client.Connect(first.Port()));
  ASSERT_TRUE(client.Send({52, 0, 0}));
  EXPECT_EQ(client.Receive(), (std::vector<uint8_t>{253, 0, 0}));
  const std::string command = "printf 'n3w-pass\\n' | " + ServerProcess::DefaultBinary() +
                              " --set-password hero --hash-cost minimum --db " + db +
                              " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(ServiceProcessTest, AFloodOfRefusedConnectionsIsLoggedALineASecond) {
  const std::string log = Fresh("flood.log");
  ServerProcess server;
  server.StderrTo(log);
  std::string error;
  ASSERT_TRUE(server.Start({"--world", data_, "--open", "--max-per-address", "1"}, error)) << error;
  FrameClient kept;
  ASSERT_TRUE(kept.Connect(server.Port()));
  ASSERT_TRUE(kept.Send({52, 0, 0}));
  ASSERT_EQ(kept.Receive(), (std::vector<uint8_t>{253, 0, 0}));
  auto refused_once = [&] {
    FrameClient c;
    return c.Connect(server.Port()) && c.ClosedByPeer(2000);
  };
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(refused_once()) << i;
  // Refusals go on until a second has passed and the next line sums up those in between.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Slurp(log).find("more refused before)") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(refused_once());
  }
  const std::string text = Slurp(log);
  size_t lines = 0;
  for (size_t at = text.find("refused: too many"); at != std::string::npos;
       at = text.find("refused: too many", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 2u) << text;
  const size_t more = text.find("(and ");
  ASSERT_NE(more, std::string::npos) << text;
  EXPECT_GE(std::atoi(text.c_str() + more + 5), 19) << text;
}

bool HasIPv6Loopback() {
  const int fd = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in6 addr{};
  addr.sin6_family = AF_INET6;
  addr.sin6_addr = in6addr_loopback;
  const bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  if (fd >= 0) close(fd);
  return ok;
}

TEST(ServiceListeners, IPv6AndIPv4OnOnePort) {
  if (!HasIPv6Loopback()) GTEST_SKIP() << "no IPv6 loopback here";
  const struct {
    const char* host;
    std::vector<std::string> reached;
    std::vector<std::string> not_reached;
  } cases[] = {
      {"::1,127.0.0.1", {"::1", "127.0.0.1"}, {}},
      {"::1", {"::1"}, {"127.0.0.1"}},
      {"127.0.0.1", {"127.0.0.1"}, {"::1"}},
  };
  for (const auto& c : cases) {
    ServerProcess server;
    std::string error;
    ASSERT_TRUE(server.Start({"--host", c.host}, error)) << c.host << ": " << error;
    for (const std::string& address : c.reached) {
      FrameClient client;
      ASSERT_TRUE(client.Connect(server.Port(), "", address)) << c.host << " " << address;
      ASSERT_TRUE(client.Send({52, 0, 0}));
      EXPECT_EQ(client.Receive(), (std::vector<uint8_t>{253, 0, 0})) << c.host << " " << address;
    }
    for (const std::string& address : c.not_reached) {
      FrameClient client;
      EXPECT_FALSE(client.Connect(server.Port(), "", address)) << c.host << " " << address;
    }
  }
}

}  // namespace
}  // namespace vh::server
