#include "platform/posix/posix_launcher.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/posix/machine_number.h"
#include "platform/posix/stderr_dialogs.h"
#include "platform/temp_folder.h"

namespace vh {
namespace {

// A script that writes each of its arguments on a line of its own, in brackets, to the file
// named in $ARGV_LOG.
constexpr const char* kRecorderScript =
    "#!/bin/sh\n"
    "for a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$ARGV_LOG.part\"\n"
    "mv \"$ARGV_LOG.part\" \"$ARGV_LOG\"\n";

class PosixLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    temp_.Write("bin/xdg-open", kRecorderScript);
    temp_.Write("Patcher.exe", kRecorderScript);
    ::chmod(temp_.Sub("bin/xdg-open").c_str(), 0755);
    ::chmod(temp_.Sub("Patcher.exe").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // The old value stays behind the test folder in PATH because the script itself has to find mv
    // there; the fallback serves when PATH is unset.
    old_path_ = path != nullptr ? path : "/usr/bin:/bin";
    ::setenv("PATH", (temp_.Sub("bin") + ":" + old_path_).c_str(), 1);
    ::setenv("ARGV_LOG", temp_.Sub("argv.txt").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", old_path_.c_str(), 1);
    ::unsetenv("ARGV_LOG");
  }
  // Waits until the started children have ended (reaping them), for at most five seconds.
  bool WaitForChildren() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      // Reaping comes before the count, so a child that has already ended does not cost another
      // sleep.
      launcher_.ReapChildren();
      if (launcher_.running() == 0) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      ::poll(nullptr, 0, 5);
    }
  }

  testing::TempFolder temp_;
  PosixLauncher launcher_;
  std::string old_path_;
};

TEST_F(PosixLauncherTest, UrlArrivesAsOneArgumentWithoutAShell) {
  const std::string hostile = "http://x/;rm -rf ~ $(id) `id` \"q\" 'q' | & > y";
  ASSERT_TRUE(launcher_.OpenUrl(hostile));
  ASSERT_TRUE(WaitForChildren());
  // The first line is $0, the path found through PATH. A string split at its blanks would add more
  // bracketed lines.
  EXPECT_EQ(temp_.ReadFile("argv.txt"), "[" + temp_.Sub("bin/xdg-open") + "]\n[" + hostile + "]\n");
  EXPECT_FALSE(std::filesystem::exists(temp_.Sub("y")));
}

TEST_F(PosixLauncherTest, RefusesAddressesThatCouldBeTakenAsOptions) {
  for (const char* url : {"", "-x", "--help", "http://x/\nsecond"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(launcher_.OpenUrl(url));
  }
  // With no child running, the missing argv.txt below can be checked without a wait.
  EXPECT_EQ(launcher_.running(), 0u);
  EXPECT_FALSE(std::filesystem::exists(temp_.Sub("argv.txt")));
}

TEST_F(PosixLauncherTest, StartsProgramByPathWithoutArguments) {
  ASSERT_TRUE(launcher_.StartProgram(temp_.Sub("Patcher.exe")));
  ASSERT_TRUE(WaitForChildren());
  EXPECT_EQ(temp_.ReadFile("argv.txt"), "[" + temp_.Sub("Patcher.exe") + "]\n");
  EXPECT_FALSE(launcher_.StartProgram(temp_.Sub("Changer.exe")));
  EXPECT_FALSE(launcher_.StartProgram(""));
}

TEST_F(PosixLauncherTest, TellsWhetherTheOpenerOpenedThePage) {
  // An opener that ends with an error (xdg-open's "no method available" is status 3), one that
  // succeeds, and one that cannot be started at all.
  temp_.Write("bin/no-browser", "#!/bin/sh\nexit 3\n");
  temp_.Write("bin/browser", "#!/bin/sh\nexit 0\n");
  ::chmod(temp_.Sub("bin/no-browser").c_str(), 0755);
  ::chmod(temp_.Sub("bin/browser").c_str(), 0755);
  const struct {
    const char* opener;
    bool started;
    UrlOpening outcome;
  } cases[] = {{"no-browser", true, UrlOpening::kFailed},
               {"browser", true, UrlOpening::kOpened},
               {"no-such-opener", false, UrlOpening::kFailed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opener);
    launcher_.SetOpener(c.opener);
    ASSERT_EQ(launcher_.OpenUrl("http://localhost/sign_up.asp"), c.started);
    ASSERT_TRUE(WaitForChildren());
    EXPECT_EQ(launcher_.LastUrlOpening(), c.outcome);
  }
}

TEST(StderrDialogsTest, WritesTheBoxToTheMessageLogInUtf8) {
  testing::TempFolder temp;
  const std::string log = temp.Sub("messages.log");
  ::setenv("VARNHOLT_MESSAGE_LOG", log.c_str(), 1);
  StderrDialogs dialogs;
  // The text goes in as two-byte Korean codes and is logged as UTF-8: the pair C0 CC comes out as
  // 이.
  dialogs.MessageBox("Varnholt", "Item.Atz \xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.");
  dialogs.MessageBox("Varnholt", "Connect Fail!!!");
  ::unsetenv("VARNHOLT_MESSAGE_LOG");
  EXPECT_EQ(temp.ReadFile("messages.log"),
            "Varnholt: Item.Atz 이 없습니다.\nVarnholt: Connect Fail!!!\n");
}

TEST(MachineNumberTest, IsStable) {
  EXPECT_EQ(MachineNumber(), MachineNumber());
}

}  // namespace
}  // namespace vh
