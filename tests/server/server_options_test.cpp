// The server's command line and configuration file, and the quoting of outside text in its log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/work_file.h"
#include "server/log/server_log.h"
#include "server/options/config_file.h"
#include "server/options/server_options.h"

namespace vh::server {
namespace {

std::string WriteConfig(const std::string& name, const std::string& text) {
  const std::string path = vh::testing::WorkFile("server_options_" + name);
  std::ofstream(path) << text;
  return path;
}

bool Parse(std::vector<std::string> args, ServerOptions& options, std::string& error) {
  args.insert(args.begin(), "varnholt-server");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseServerArgs(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(ServerCommandLine, ValuesAfterEqualsShortOptionsAndBadOptionsNamed) {
  ServerOptions options;
  std::string error;
  ASSERT_TRUE(
      Parse({"--port=2001", "--host=::1,127.0.0.1", "--host", "127.0.0.2", "--max-per-address=4",
             "--idle-timeout", "90000", "--db", ":memory:", "--config=/dev/null"},
            options, error))
      << error;
  EXPECT_EQ(options.port, 2001);
  EXPECT_EQ(options.hosts, (std::vector<std::string>{"::1,127.0.0.1", "127.0.0.2"}));
  EXPECT_EQ(options.max_per_address, 4);
  EXPECT_EQ(options.idle_timeout_ms, 90000);
  EXPECT_EQ(options.config_file, "/dev/null");

  ServerOptions version;
  ASSERT_TRUE(Parse({"-V"}, version, error)) << error;
  EXPECT_TRUE(version.version);

  const struct {
    std::vector<std::string> args;
    const char* said;
  } bad[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--bogus=3"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--once=yes"}, "--once takes no value"},
      {{"--port"}, "--port needs a value"},
      {{"--port=70000"}, "--port needs a number 0..65535"},
      {{"--idle-timeout=0"}, "--idle-timeout needs a number 1..3600000"},
      {{"--host="}, "--host needs an address"},
      {{"--host", "::1,"}, "--host needs an address"},
      {{"stray"}, "unexpected argument stray"},
      {{"--config", WriteConfig("missing_dir/x", "")}, "cannot read"},
  };
  for (const auto& b : bad) {
    ServerOptions o;
    EXPECT_FALSE(Parse(b.args, o, error)) << b.args[0];
    EXPECT_NE(error.find(b.said), std::string::npos) << b.args[0] << ": " << error;
  }
}

TEST(ServerConfiguration, FileUnderTheCommandLine) {
  const std::string config = WriteConfig("good.conf",
                                         "# a comment\n"
                                         "\n"
                                         "host = ::\n"
                                         "host = 0.0.0.0\n"
                                         "  port=2400  \n"
                                         "database = /srv/game.db\n"
                                         "world = /usr/share/varnholt\n"
                                         "operators = alice  bob\n"
                                         "hash-cost = minimum\n"
                                         "logon-timeout = 5000\n"
                                         "idle-timeout = 30000\n"
                                         "max-connections = 50\n"
                                         "max-per-address = 5\n");
  ServerOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"-c", config}, options, error)) << error;
  EXPECT_EQ(options.hosts, (std::vector<std::string>{"::", "0.0.0.0"}));
  EXPECT_EQ(options.port, 2400);
  EXPECT_EQ(options.db_file, "/srv/game.db");
  EXPECT_EQ(options.world_dir, "/usr/share/varnholt");
  EXPECT_EQ(options.operators, (std::vector<std::string>{"alice", "bob"}));
  EXPECT_EQ(options.hash_cost, HashCost::kMinimum);
  EXPECT_EQ(options.logon_timeout_ms, 5000);
  EXPECT_EQ(options.idle_timeout_ms, 30000);
  EXPECT_EQ(options.max_connections, 50);
  EXPECT_EQ(options.max_per_address, 5);

  // The command line wins, a --host replacing the file's list; the rest stays the file's.
  ServerOptions over;
  ASSERT_TRUE(Parse({"--port", "0", "--config", config, "--host", "127.0.0.1"}, over, error))
      << error;
  EXPECT_EQ(over.port, 0);
  EXPECT_EQ(over.hosts, (std::vector<std::string>{"127.0.0.1"}));
  EXPECT_EQ(over.max_per_address, 5);

  const struct {
    const char* text;
    const char* said;
  } bad[] = {
      {"port = 2000\nprot = 2001\n", "line 2: prot is not a setting"},
      {"script = /tmp/x\n", "line 1: script is not a setting"},  // test options stay out
      {"port 2000\n", "line 1: expected 'key = value'"},
      {"\n\nmax-connections = 0\n", "line 3: max-connections needs a number"},
      {"hash-cost = fast\n", "line 1: hash-cost needs 'interactive' or 'minimum'"},
      {"database =\n", "database needs a file"},
  };
  for (const auto& b : bad) {
    const std::string path = WriteConfig("bad.conf", b.text);
    ServerOptions o;
    EXPECT_FALSE(Parse({"--config", path}, o, error)) << b.text;
    EXPECT_NE(error.find(b.said), std::string::npos) << b.text << ": " << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST(ServerConfiguration, DefaultDatabasePlaceFollowsTheStateVariables) {
  const char* names[] = {"STATE_DIRECTORY", "XDG_STATE_HOME", "HOME"};
  std::vector<std::pair<std::string, bool>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    saved.emplace_back(v != nullptr ? v : "", v != nullptr);
  }
  const struct {
    const char* state_directory;
    const char* xdg_state_home;
    const char* home;
    const char* file;
    const char* below;
  } cases[] = {
      {"/var/lib/varnholt", "/home/a/.state", "/home/a", "/var/lib/varnholt/server.db",
       "/var/lib/varnholt"},
      {"/var/lib/varnholt:/var/lib/other", nullptr, nullptr, "/var/lib/varnholt/server.db",
       "/var/lib/varnholt"},
      {nullptr, "/home/a/.state", "/home/a", "/home/a/.state/varnholt/server.db", "/home/a/.state"},
      {"relative", "also-relative", "/home/a", "/home/a/.local/state/varnholt/server.db",
       "/home/a"},
      {nullptr, nullptr, nullptr, "", ""},
  };
  for (const auto& c : cases) {
    const char* values[] = {c.state_directory, c.xdg_state_home, c.home};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) {
        setenv(names[i], values[i], 1);
      } else {
        unsetenv(names[i]);
      }
    }
    const DatabasePlace place = DefaultDatabasePlace();
    EXPECT_EQ(place.file, c.file);
    EXPECT_EQ(place.create_below, c.below);
  }
  for (int i = 0; i < 3; ++i) {
    if (saved[static_cast<size_t>(i)].second) {
      setenv(names[i], saved[static_cast<size_t>(i)].first.c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

TEST(ServerLog, OutsideTextStaysOnOneLineAndCannotForgeAnother) {
  const struct {
    std::string in;
    const char* out;
  } cases[] = {
      {"hero", "\"hero\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"x\n<3>forged", "\"x\\x0a<3>forged\""},
      {std::string("\xb0\xa1\x00\x1b", 4), "\"\\xb0\\xa1\\x00\\x1b\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.in), c.out);

  std::vector<std::string> lines;
  SetLogSink([](std::string_view line,
                void* to) { static_cast<std::vector<std::string>*>(to)->emplace_back(line); },
             &lines);
  Log(LogLevel::kNotice, "two\nlines");
  SetLogSink(nullptr, nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"<5>two lines"}));
}

}  // namespace
}  // namespace vh::server
