// The bottom panel in the assembled client: chat lines from the server, chat typed and sent,
// and the buttons that stand for keys of the game view.
#include "app/game_fixture.h"

#include <string>

namespace vh::testing {
namespace {

class BottomPanelTest : public GameTest {
 protected:
  void SetUp() override { options.user_dir = temp.Sub("user"); }
  static OutMessage ChatLine(const std::string& text) {
    OutMessage m(13);
    m.U16(RGB555(31, 31, 0)).U16(0).WordString(text);
    return m;
  }
  // The chat messages sent, each cut to its length.
  std::vector<std::string> ChatSent() const {
    std::vector<std::string> out;
    for (const Bytes& m : Sent()) {
      if (m.size() < 3 || m[0] != 22) continue;
      const size_t n = m[1] | m[2] << 8;
      out.emplace_back(m.begin() + 3, m.begin() + 3 + static_cast<long>(std::min(n, m.size() - 3)));
    }
    return out;
  }
};

TEST_F(BottomPanelTest, ServerChatAppearsAndTypedChatIsSent) {
  Enter();
  Receive(ChatLine("Ann=> hello hero"));
  Steps(3);
  TFrmBottom& bottom = game->bottom();
  ASSERT_EQ(bottom.LBChat.count(), 1);
  EXPECT_EQ(bottom.LBChat.ItemText(0), "Ann=> hello hero");
  EXPECT_EQ(bottom.ReplyTarget(), "/Ann=>");
  EXPECT_EQ(game->help().HistoryLines().size(), 1u);
  // An unmapped letter opens the entry with itself; Enter sends the line.
  PassGate();
  Key(KeyCode::kH, 0);
  Type("hi there");
  Key(KeyCode::kEnter);
  Steps(3);
  EXPECT_EQ(ChatSent(), std::vector<std::string>{"hi there"});
  EXPECT_FALSE(bottom.EdChat.visible());
  EXPECT_EQ(game->desktop().focused(), &game->main_form().EdFocus);
  // Ctrl+apostrophe opens the entry with the reply target.
  Key(KeyCode::kApostrophe, kCtrl);
  Steps(1);
  EXPECT_EQ(bottom.EdChat.text(), "/Ann=> ");
  Key(KeyCode::kEscape);
  // The apostrophe alone opens an empty entry: its character is typed nowhere (the platform
  // sends it between the key's down and up).
  InputEvent down;
  down.type = InputEvent::Type::kKeyDown;
  down.key = KeyCode::kApostrophe;
  platform.PushEvent(down);
  Type("'");
  InputEvent up = down;
  up.type = InputEvent::Type::kKeyUp;
  platform.PushEvent(up);
  Steps(1);
  EXPECT_TRUE(bottom.EdChat.visible());
  EXPECT_EQ(bottom.EdChat.text(), "");
}

TEST_F(BottomPanelTest, KeyButtonsPassTheGameKeyGateAndNeedTheOwnCharacter) {
  Make();
  LogOn();
  platform.fake_socket.ClearWritten();
  Press(game->bottom().BtnGuild);  // no own character yet: nothing
  Steps(3);
  EXPECT_EQ(CountSent(59), 0);
  Receive(EnterMap("town.map,Town", 10, 8));
  Steps(3);
  PassGate();
  Press(game->bottom().BtnGuild);
  Press(game->bottom().BtnGuild);  // within 250 ms of the first: dropped
  Steps(3);
  EXPECT_EQ(CountSent(59), 1);
  PassGate();
  Press(game->bottom().BtnGuild);
  Steps(3);
  EXPECT_EQ(CountSent(59), 2);
  // Z is a game key as well: right after C it is dropped, later it shows the button panel.
  Press(game->bottom().BtnButtons);
  Steps(1);
  EXPECT_FALSE(game->bottom().PnButtons.visible());
  PassGate();
  Press(game->bottom().BtnButtons);
  Steps(3);
  EXPECT_TRUE(game->bottom().PnButtons.visible());
  EXPECT_EQ(CountSent(65), 1);
}

TEST_F(BottomPanelTest, SavedChatGoesIntoTheUserFolder) {
  Enter();
  Receive(ChatLine("to be kept"));
  Steps(3);
  game->bottom().BtnSaveChatClick();
  EXPECT_EQ(temp.ReadFile("user/ChatList.txt"), "to be kept\r\n");
}

}  // namespace
}  // namespace vh::testing
