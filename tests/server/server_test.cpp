#include "frame_client.h"
#include "net/frame_codec.h"
#include "server/accounts/accounts.h"
#include "server/accounts/password_worker.h"
#include "server/network/server_core.h"
#include "server/network/server_process.h"
#include "server/options/server_options.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/work_file.h"

namespace vh::server {
namespace {

using Client = FrameClient;

std::string WorkFile(const std::string& name) {
  return vh::testing::WorkFile("server_test_" + name);
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string WriteScript(const std::string& name, const std::string& text) {
  const std::string path = WorkFile(name);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a server gets its path.
  std::ofstream(path) << text;
  return path;
}

TEST(ServerProcess, RecordsTheGreetingExactly) {
  const std::string record = WorkFile("greeting.txt");
  ServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start({"--once", "--record", record}, error)) << error;
  Client client;
  ASSERT_TRUE(client.Connect(server.Port()));
  client.Send({2, 10, 0});
  // Five bytes go in and six are recorded: a frame carries groups of three bytes, so ff78563412
  // gains one zero. The messages of 3 and 12 bytes fill their groups and stay as they are.
  client.Send({255, 0x78, 0x56, 0x34, 0x12});
  client.Send({254, 9, 0, '1', '2', '7', '.', '0', '.', '0', '.', '1'});
  client.Close();
  EXPECT_EQ(server.Wait(10000), 0);
  EXPECT_EQ(Lines(record), (std::vector<std::string>{"2 020a00", "255 ff7856341200",
                                                     "254 fe09003132372e302e302e31"}));
}

TEST(ServerProcess, AnswersTheProbeAndNothingElse) {
  ServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start({"--verbose"}, error)) << error;
  Client client;
  ASSERT_TRUE(client.Connect(server.Port()));
  client.Send({2, 10, 0});
  client.Send({255, 1, 2, 3, 4});
  client.Send({52, 0, 0});
  // Receive returns the next frame in order, so an answer to message 2 or 255 would turn up here
  // ahead of 253 and fail the comparison.
  EXPECT_EQ(client.Receive(), (std::vector<uint8_t>{253, 0, 0}));
  std::string line;
  ASSERT_TRUE(server.ReadLine(line, 5000));
  EXPECT_EQ(line, "2 020a00");
}

TEST(ServerProcess, RunsItsScript) {
  // Hex may be split by spaces: the line with 42 is one message of seven bytes, which reaches the
  // client as nine. Each expect holds the script back until the client has sent that type, so the
  // calls below must keep the script's order.
  const std::string script = WriteScript("script.txt",
                                         "# the address query, then a cut frame\n"
                                         "expect 255\n"
                                         "send fc\n"
                                         "sendraw 0d0a\n"
                                         "expect 254 5000\n"
                                         "send 42 0400 6869 6a6b\n"
                                         "closemid 010203040506\n");
  ServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start({"--once", "--script", script}, error)) << error;
  Client client;
  ASSERT_TRUE(client.Connect(server.Port()));
  client.Send({2, 10, 0});
  client.Send({255, 0, 0, 0, 0});
  EXPECT_EQ(client.Receive(), (std::vector<uint8_t>{252, 0, 0}));
  client.Send({254, 0, 0});
  EXPECT_EQ(client.Receive(), (std::vector<uint8_t>{0x42, 4, 0, 'h', 'i', 'j', 'k', 0, 0}));
  // Half of the frame of 1..6 (8 characters), then the end of the connection.
  uint8_t frame[10];
  const uint8_t message[6] = {1, 2, 3, 4, 5, 6};
  // Six bytes make two groups of three and thus eight characters. The first four carry 1, 2 and 3.
  EncodeFrameText(message, 6, frame);
  // (after the line feed that ended the previous frame)
  EXPECT_EQ(client.ReadAll(), "\n" + std::string(frame, frame + 4));
  client.Close();
  EXPECT_EQ(server.Wait(10000), 0);
}

TEST(ServerProcess, ExpectThatTimesOutFailsTheRun) {
  // The client sends no message 77, so the expect gives up after 50 ms. The send behind it must
  // not run, and the exit status becomes 1.
  const std::string script = WriteScript("timeout.txt", "expect 77 50\nsend fd\n");
  ServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start({"--once", "--script", script}, error)) << error;
  Client client;
  ASSERT_TRUE(client.Connect(server.Port()));
  EXPECT_EQ(client.ReadAll(), "");  // closed without sending
  client.Close();
  EXPECT_EQ(server.Wait(10000), 1);
}

TEST(ServerProcess, RefuseGivesAPortNobodyListensOn) {
  ServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start({"--refuse"}, error)) << error;
  Client client;
  EXPECT_FALSE(client.Connect(server.Port()));
}

TEST(ServerProcess, GarbageIsOutsideTheAlphabetOrOverLong) {
  ServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start({"--garbage", "--seed", "3"}, error)) << error;
  Client client;
  ASSERT_TRUE(client.Connect(server.Port()));
  std::string bytes;
  // The bytes arrive in pieces, so reads are joined until the '.' that ends a frame. An empty read
  // fails the test instead of looping for ever.
  while (bytes.find('.') == std::string::npos) {
    const std::string more = client.ReadAll(200);
    ASSERT_FALSE(more.empty());
    bytes += more;
  }
  const size_t end = bytes.find('.');
  EXPECT_GT(end, size_t(kMaxFrameChars));
  size_t outside = 0;
  for (size_t i = 0; i < end; ++i) {
    const auto c = static_cast<uint8_t>(bytes[i]);
    // Codes 59 to 122 are the 64 characters of the frame alphabet, six bits each.
    if (c < 59 || c > 122) ++outside;
    EXPECT_NE(c, '\n');
  }
  EXPECT_GE(outside, 100u);
  // Nothing completes a frame: the client's framer drops it all.
  TComData frame;
  int frames = 0;
  // The loop includes end itself, so that the framer also sees the '.'. Without it no frame could
  // complete and a count of 0 would prove nothing.
  for (size_t i = 0; i <= end; ++i) frames += AddFrameChar(frame, static_cast<uint8_t>(bytes[i]));
  EXPECT_EQ(frames, 0);
}

TEST(ServerInProcess, ServesOnAThreadAndStops) {
  ServerOptions options;
  // Port 0 lets the system choose a free port. Start comes before the client connects, because
  // only then does Port give the real number.
  options.port = 0;
  Server server(options);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  std::thread thread([&] { server.Run(); });
  Client client;
  ASSERT_TRUE(client.Connect(server.Port()));
  client.Send({52, 0, 0});
  EXPECT_EQ(client.Receive(), (std::vector<uint8_t>{253, 0, 0}));
  // Stop is called while Run is still busy in the other thread. The join must come before server
  // goes out of scope, since the thread uses it by reference.
  server.Stop();
  thread.join();
  EXPECT_EQ(client.ReadAll(), "\n");  // the rest of the answer's frame, then the close
}

TEST(ServerOptions, ScriptAndHexParsing) {
  std::vector<ScriptStep> steps;
  std::string error;
  // The blank line and the text after # make no step, which leaves send, wait, expect and auto.
  // The expect names no time of its own and takes the default.
  ASSERT_TRUE(ParseScript("send 02 0a00\n\nwait 5 # pause\nexpect 52\nauto on\n", steps, error));
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].bytes, (std::vector<uint8_t>{2, 10, 0}));
  EXPECT_EQ(steps[2].timeout_ms, kDefaultExpectTimeoutMs);
  EXPECT_FALSE(ParseScript("send 0\n", steps, error));
  EXPECT_FALSE(ParseScript("jump 3\n", steps, error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
}

TEST(ServerOptions, WorldOptions) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  };
  // The script exists, so the last case tests the combination with --world and not a file that
  // cannot be read.
  const std::string script = WriteScript("world_options.txt", "auto on\n");
  const Case cases[] = {
      {{"s", "--world", "data", "--time-scale", "20"}, true},
      {{"s", "--world", ""}, false},
      {{"s", "--world"}, false},
      {{"s", "--world", "data", "--time-scale", "0"}, false},
      {{"s", "--world", "data", "--script", script.c_str()}, false},
  };
  for (const Case& c : cases) {
    ServerOptions options;
    std::string error;
    EXPECT_EQ(ParseServerArgs(static_cast<int>(c.args.size()), c.args.data(), options, error), c.ok)
        << c.args.size() << " " << error;
    if (c.ok) {
      EXPECT_EQ(options.world_dir, "data");
      EXPECT_EQ(options.time_scale, 20);
    }
  }
  // A folder without the data set is refused at start, with the file that is missing.
  ServerOptions options;
  options.port = 0;
  options.world_dir = WorkFile("no_such_folder");
  Server server(options);
  std::string error;
  EXPECT_FALSE(server.Start(error));
  EXPECT_NE(error.find("qdtil.til"), std::string::npos) << error;
}

}  // namespace
}  // namespace vh::server

namespace vh::server {
namespace {

TEST(ServerProcess, SetPasswordReadsStandardInputAndStoresOnlyAHash) {
  const std::string db = WorkFile("set_password.db");
  // An account left by an earlier run could let the lookup below succeed without anything having
  // been stored.
  std::remove(db.c_str());
  // The apostrophe in the name has to pass through the shell and the account store unchanged. The
  // line feed from printf ends the password and is not part of it.
  const std::string command = "printf 'n3w-pass\\n' | " + ServerProcess::DefaultBinary() +
                              " --set-password \"a'b\" --hash-cost minimum --db " + db +
                              " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  Accounts accounts;
  std::string error;
  ASSERT_TRUE(accounts.Open(db, error)) << error;
  Account account;
  ASSERT_EQ(accounts.Find("a'b", account), Accounts::Result::kDone);
  std::string password = "n3w-pass";
  EXPECT_TRUE(PasswordWorker::VerifyNow(password, account.hash));
  password = "n3w-pasS";
  EXPECT_FALSE(PasswordWorker::VerifyNow(password, account.hash));
  // A password the create rules refuse is refused here too.
  const std::string bad = "printf 'a,b,c,d\\n' | " + ServerProcess::DefaultBinary() +
                          " --set-password x --db " + db + " 2>/dev/null";
  // The status of a pipeline is that of its last command, here the server and not printf.
  EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
}  // namespace vh::server

namespace vh::server {
namespace {

TEST(ServerOptions, RecordingsAreReadOrRefusedWithTheLine) {
  std::vector<RecordedMessage> messages;
  std::string error;
  ASSERT_TRUE(
      ParseRecording("varnholt recording 1\n0 040000\r\n\n1250 0dff7f010061\n", messages, error))
      << error;
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].at_ms, 1250u);
  EXPECT_EQ(messages[1].bytes, (std::vector<uint8_t>{13, 0xff, 0x7f, 1, 0, 'a'}));
  const struct {
    const char* text;
    const char* fault;
  } bad[] = {
      {"", "empty"},
      {"0 040000\n", "line 1"},
      {"varnholt recording 1\n5 04\n4 04\n", "back"},
      {"varnholt recording 1\nx 04\n", "time"},
      {"varnholt recording 1\n5 0\n", "bytes"},
      {"varnholt recording 1\n5\n", "line 2"},
      {"varnholt recording 1\n2147483648 04\n", "too far"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(ParseRecording(b.text, messages, error)) << b.text;
    EXPECT_NE(error.find(b.fault), std::string::npos) << error;
  }
}

TEST(ServerProcess, ReplaysARecordingAtItsPace) {
  const std::string path =
      WriteScript("replay.txt", "varnholt recording 1\n0 040000\n300 0d0000000000\n");
  ServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start({"--replay", path}, error)) << error;
  Client client;
  ASSERT_TRUE(client.Connect(server.Port()));
  // The clock starts after Connect has returned, when the replay may already have begun, so the
  // gap of 300 ms is checked against 290.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.Receive(), (std::vector<uint8_t>{4, 0, 0}));
  EXPECT_EQ(client.Receive(), (std::vector<uint8_t>{13, 0, 0, 0, 0, 0}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
  // A recording is not a world: --world with --replay is refused.
  ServerOptions options;
  const char* args[] = {"s", "--replay", path.c_str(), "--world", "data"};
  EXPECT_FALSE(ParseServerArgs(5, args, options, error));
}

}  // namespace
}  // namespace vh::server
