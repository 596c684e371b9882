// The client on an installed, read-only data folder: a whole session (start, log-on, the town,
// a saved chat, shutdown) writes nothing there. Every directory of the folder is watched, so a
// write shows even where the permissions would let it through (as root); a refused write shows
// as the client's warning.
#include "app/game_fixture.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace vh::testing {
namespace {

namespace fs = std::filesystem;

class ReadOnlyDataTest : public GameTest {
 protected:
  void SetUp() override {
    options.user_dir = user.path();
    Make();
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch_, 0);
    Watch(temp.path());
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(temp.path()))
      if (e.is_directory()) Watch(e.path().string());
    SetReadOnly(true);
  }
  void TearDown() override {
    SetReadOnly(false);
    if (watch_ >= 0) close(watch_);
  }
  void Watch(const std::string& dir) {
    ASSERT_GE(inotify_add_watch(watch_, dir.c_str(),
                                IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO |
                                    IN_MOVED_FROM | IN_DELETE | IN_ATTRIB),
              0)
        << dir;
  }
  void SetReadOnly(bool on) {
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::vector<fs::path> paths = {temp.path()};
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(temp.path()))
      paths.push_back(e.path());
    for (const fs::path& p : paths)
      fs::permissions(p, write, on ? fs::perm_options::remove : fs::perm_options::add);
    // The permission changes themselves are not what the test looks for.
    Drain();
  }
  // The names of the files the watched folders saw written, created, moved or removed.
  std::vector<std::string> Drain() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = read(watch_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        names.emplace_back(event->len > 0 ? event->name : "(the folder)");
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

  TempFolder user;
  int watch_ = -1;
};

TEST_F(ReadOnlyDataTest, AWholeSessionWritesNothingIntoTheDataFolder) {
  ::testing::internal::CaptureStderr();
  LogOn();
  Receive(EnterMap("town.map,Town", 10, 8));
  Receive(OutMessage(53).WordString("qdtil.til,qdobj.obj"));
  Steps(5);
  game->bottom().BtnSaveChatClick();
  game.reset();
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Drain(), std::vector<std::string>{});
  EXPECT_EQ(warnings.find("cannot write"), std::string::npos) << warnings;
  // What the client keeps went to the user's folders instead.
  EXPECT_NE(config.ReadFile("URLini.ini"), "");
  EXPECT_TRUE(fs::exists(user.Sub("ChatList.txt")));
}

}  // namespace
}  // namespace vh::testing
