// The player's keys and pointer through the assembled client: the events go the real way
// (platform, desktop, EdFocus or LbBackScreen, the game view's input, the main tick).
#include "app/game_fixture.h"
#include "world/zn_manager.h"

namespace vh::testing {
namespace {

class InputTest : public GameTest {
 protected:
  // Ticks until the own character has no action waiting (at most max rounds).
  void UntilIdle(int max = 200) {
    for (int i = 0; i < max; ++i) {
      game->Step();
      const auto me = game->manager().FindCharacter(kMe);
      if (me && me->Idle && game->input().Click().Action == ClickKind::kNone) return;
    }
  }
  OwnCharacterState Me() const {
    const auto me = game->manager().FindCharacter(kMe);
    EXPECT_TRUE(me.has_value());
    return me.value_or(OwnCharacterState{});
  }
  void Mouse(InputEvent::Type type, int x, int y, uint8_t shift) {
    InputEvent e;
    e.type = type;
    e.button = MouseButton::kLeft;
    e.clicks = 1;
    e.x = x;
    e.y = y;
    e.shift = shift;
    platform.PushEvent(e);
  }
  // A left click on the view pixel (x, y).
  void Click(int x, int y, uint8_t shift = 0) {
    Mouse(InputEvent::Type::kMouseMove, x, y, shift);
    Mouse(InputEvent::Type::kMouseDown, x, y, shift);
    Mouse(InputEvent::Type::kMouseUp, x, y, shift);
  }
  // The middle of a cell on the view while the own character stands still at (mx, my).
  static int CellX(int x, int mx) { return 320 + 32 * (x - mx); }
  static int CellY(int y, int my) { return 204 + 24 * (y - my); }

  // What the client sent, each message cut to its length (frames pad to three bytes).
  std::vector<Bytes> Messages() const {
    std::vector<Bytes> out = Sent();
    for (Bytes& m : out) {
      if (m.size() > 7 && m[0] == 21) m.resize(7);
    }
    return out;
  }
  // The rounds until the main tick has sent what the input queued.
  void Flush() { Steps(2); }

  static Bytes Turn(uint8_t dir) { return {20, dir, 0}; }
  static Bytes Step(uint8_t dir, uint8_t x, uint8_t y) { return {21, dir, 0, x, 0, y, 0}; }
};

TEST_F(InputTest, ArrowKeysTurnThenStepAndMoveTheCharacterAtOnce) {
  Enter();
  Key(KeyCode::kLeft);
  Flush();
  EXPECT_EQ(Messages(), std::vector<Bytes>{Turn(6)});
  EXPECT_EQ(Me().Dir, 6);
  EXPECT_EQ(Me().X, 10);

  // Within the gate the same key does nothing.
  Key(KeyCode::kLeft);
  Flush();
  EXPECT_EQ(Messages().size(), 1u);

  PassGate();
  Key(KeyCode::kLeft);
  Flush();
  EXPECT_EQ(Messages(), (std::vector<Bytes>{Turn(6), Step(6, 10, 8)}));
  EXPECT_EQ(game->bottom().LbMyPosition.caption(), "9:8");
  EXPECT_EQ(Me().X, 9) << "the step plays at once";
  // No answer from the server is needed.
  UntilIdle();
  EXPECT_EQ(Me().X, 9);
  EXPECT_EQ(Me().Y, 8);
  EXPECT_EQ(Me().Dir, 6);
}

TEST_F(InputTest, ClickOnAFreeCellWalksThereOverTicks) {
  Enter();
  Click(CellX(12, 10), CellY(8, 8));
  UntilIdle();
  EXPECT_EQ(Messages(), (std::vector<Bytes>{Turn(2), Step(2, 10, 8), Step(2, 11, 8)}));
  EXPECT_EQ(Me().X, 12);
  EXPECT_EQ(Me().Y, 8);
  EXPECT_EQ(game->bottom().LbMyPosition.caption(), "12:8");
  EXPECT_EQ(game->input().Click().Action, ClickKind::kNone);
  Steps(5);
  EXPECT_EQ(Messages().size(), 3u) << "nothing more once arrived";
}

TEST_F(InputTest, DelayedWalkOrderWalksAfterItsDelay) {
  Enter();
  Receive(OutMessage(63).U16(10).U16(10));
  Steps(10);
  EXPECT_EQ(Messages(), std::vector<Bytes>{}) << "nothing before the delay";
  const uint32_t start = platform.fake_clock.Now();
  while (platform.fake_clock.Now() - start < MainHandlers::kFollowDelay) game->Step();
  UntilIdle();
  EXPECT_EQ(Me().X, 10);
  EXPECT_EQ(Me().Y, 10);
  EXPECT_EQ(Messages(), (std::vector<Bytes>{Step(4, 10, 8), Step(4, 10, 9)}));
}

TEST_F(InputTest, ClickWalksAroundTheRock) {
  Enter();
  // The rock stands at (12, 6); walking from (10, 8) to (13, 5) must not step onto it.
  Click(CellX(13, 10), CellY(5, 8));
  UntilIdle();
  EXPECT_EQ(Me().X, 13);
  EXPECT_EQ(Me().Y, 5);
  for (const Bytes& m : Messages()) {
    if (m[0] != 21) continue;
    uint16_t x = m[3];
    uint16_t y = m[5];
    StepInDirection(m[1], x, y);
    EXPECT_FALSE(x == 12 && y == 6) << "stepped onto the rock";
  }
}

TEST_F(InputTest, ShiftClickStrikesTowardThePointer) {
  Enter();
  // East of the character: a forced turn, then the strike, and no walk.
  Click(CellX(11, 10), CellY(8, 8), kShift);
  Steps(3);
  EXPECT_EQ(Messages(), (std::vector<Bytes>{Turn(2), Bytes{23, 2, 0}}));
  EXPECT_EQ(Me().X, 10);
  EXPECT_EQ(game->input().Click().Action, ClickKind::kNone);
}

TEST_F(InputTest, UnmappedLetterOpensTheChatEntryAndCtrlLetterDoesNot) {
  Enter();
  Key(KeyCode::kK, kCtrl);
  Flush();
  EXPECT_FALSE(game->bottom().EdChat.visible());
  PassGate();
  Key(KeyCode::kK);
  Type("k");
  Flush();
  // The letter that opened the entry is its first character.
  EXPECT_TRUE(game->bottom().EdChat.visible());
  EXPECT_TRUE(game->bottom().EdChat.HasFocus());
  EXPECT_EQ(game->bottom().EdChat.text(), "k");
  EXPECT_EQ(Messages(), std::vector<Bytes>{});
  EXPECT_FALSE(game->main().Closed());
}

TEST_F(InputTest, AltXSendsTheFarewellBeforeTheWindowCloses) {
  Enter();
  Key(KeyCode::kX, kAlt);
  // One round: the farewell is written out before the connection closes with the window.
  EXPECT_FALSE(game->Step());
  EXPECT_TRUE(game->main().Closed());
  EXPECT_EQ(Messages(), std::vector<Bytes>{Bytes({1, 0, 0})});
  EXPECT_FALSE(platform.fake_socket.Active());
  EXPECT_EQ(game->main().PlayerId(), 0u);
}

TEST_F(InputTest, AltEnterOnTheGameViewTogglesOnce) {
  Enter();
  Key(KeyCode::kEnter, kAlt);
  Steps(2);
  EXPECT_TRUE(platform.fake_display.FullScreen());
  EXPECT_EQ(Messages(), std::vector<Bytes>{});
}

}  // namespace
}  // namespace vh::testing
