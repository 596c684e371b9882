// The game's message boxes drawn in the client's window: modal for input, while the loop, the
// network and the tick go on; a client that quits with a box open waits for it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_fixture.h"
#include "core/connection_notices.h"
#include "ports/program_state.h"
#include "ui/panels/frm_log_on.h"

namespace vh::testing {
namespace {

class MessageBoxWindowTest : public GameTest {
 protected:
  MessageBoxWindowTest() { platform.fake_dialogs.SetShownInWindow(true); }
  // The data set without the speech-bubble library: start-up shows one box, in Korean.
  void MakeWithoutBubbles() {
    WriteDataSet(temp);
    std::filesystem::remove(temp.Sub("bubble.atz"));
    Make(false);
  }
  // Pixels of the shown screen inside the box that are neither black nor the box's colour
  // at its middle (text and the button).
  int InkInBox() const {
    const Rect box = game->message_boxes().form().bounds();
    const uint16_t body = Shown(box.x + 3, box.y + box.height / 2);
    int ink = 0;
    for (int y = box.y + MessageBoxForm::kCaptionHeight; y < box.y + box.height - 3; ++y)
      for (int x = box.x + 3; x < box.x + box.width - 3; ++x) ink += Shown(x, y) != body;
    return ink;
  }
};

TEST_F(MessageBoxWindowTest, AKoreanBoxIsDrawnAndTheNetworkGoesOnUnderIt) {
  MakeWithoutBubbles();
  ASSERT_EQ(BoxTexts(),
            std::vector<std::string>{"bubble.atz\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."});
  EXPECT_FALSE(game->message_boxes().Showing());  // not before the window is up
  Connect();
  Steps(2);
  ASSERT_TRUE(game->message_boxes().Showing());
  EXPECT_GT(InkInBox(), 50);

  // The server asks for the address while the box is open: the tick answers.
  platform.fake_socket.ClearWritten();
  Receive(OutMessage(252));
  Steps(4);
  bool answered = false;
  for (const Bytes& m : Sent()) answered = answered || (!m.empty() && m[0] == 254);
  EXPECT_TRUE(answered);

  // The first Enter closes the box and goes no further; the next one reaches the log-on menu.
  Key(KeyCode::kEnter);
  Steps(2);
  EXPECT_FALSE(game->message_boxes().Showing());
  EXPECT_FALSE(game->log_on().EdId.visible());
  Key(KeyCode::kEnter);
  Steps(2);
  EXPECT_TRUE(game->log_on().EdId.visible());
}

TEST_F(MessageBoxWindowTest, AFailedConnectionQuitsOnceItsBoxIsClosed) {
  Make();
  platform.fake_socket.SetConnectOutcome(10061);
  game->Start();
  Steps(5);
  ASSERT_TRUE(game->message_boxes().Showing());
  EXPECT_EQ(game->message_boxes().form().text(), "Connect Fail!!!");
  EXPECT_TRUE(game->main().Closed());
  EXPECT_TRUE(game->Step());  // the loop waits for the box
  Key(KeyCode::kEscape);
  EXPECT_FALSE(game->Step());
  EXPECT_EQ(game->main().State().ExitStatus(), kExitConnectFailed);
}

TEST_F(MessageBoxWindowTest, ALostConnectionIsShownBeforeTheClientEnds) {
  Make();
  Connect();
  Steps(2);
  platform.fake_socket.PeerClose();
  Steps(4);
  ASSERT_TRUE(game->message_boxes().Showing());
  EXPECT_EQ(game->message_boxes().form().text(), kConnectionLostText);
  EXPECT_GT(InkInBox(), 50);
  EXPECT_TRUE(game->main().Closed());
  EXPECT_TRUE(game->Step());  // the loop waits for the box
  Key(KeyCode::kEnter);
  EXPECT_FALSE(game->Step());
  EXPECT_EQ(game->main().State().ExitStatus(), kExitConnectionLost);
}

TEST_F(MessageBoxWindowTest, ClosingTheWindowEndsTheClientWithItsBoxes) {
  MakeWithoutBubbles();
  game->Start();
  Steps(2);
  ASSERT_TRUE(game->message_boxes().Showing());
  Event(InputEvent::Type::kQuit);
  Steps(3);
  EXPECT_FALSE(game->message_boxes().Showing());
  EXPECT_FALSE(game->Step());
}

}  // namespace
}  // namespace vh::testing
