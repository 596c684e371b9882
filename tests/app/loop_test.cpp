#include "app/game_fixture.h"
#include "ui/panels/frm_log_on.h"

namespace vh::testing {
namespace {

using LoopTest = GameTest;

TEST_F(LoopTest, IdleClientSleepsAndPresentsNothingNew) {
  Make();
  Connect();
  Steps(5);
  const int presents = game->presents();
  const uint32_t start = platform.fake_clock.Now();
  // At least 9000 on the clock over 200 rounds means an average of 45 or more a round.
  Steps(200);
  // Each round sleeps up to the next tick; nothing changes on the screen.
  EXPECT_GE(platform.fake_clock.Now() - start, 9000u);
  EXPECT_EQ(game->presents(), presents);
}

TEST_F(LoopTest, AltEnterTogglesFullScreenWithoutReachingThePanel) {
  Make();
  Connect();
  Key(KeyCode::kEnter, kAlt);
  Steps(2);
  EXPECT_TRUE(platform.fake_display.FullScreen());
  EXPECT_FALSE(game->log_on().EdId.visible()) << "the log-on menu did not take the Enter";
  Key(KeyCode::kEnter, kAlt);
  Steps(2);
  EXPECT_FALSE(platform.fake_display.FullScreen());
}

TEST_F(LoopTest, MinimisedShowsNothingUntilRestored) {
  Make();
  LogOn();
  Key(KeyCode::kX);
  Steps(2);
  EXPECT_EQ(platform.fake_display.minimize_count(), 1);
  const int presents = game->presents();
  game->desktop().Invalidate();
  Steps(3);
  EXPECT_EQ(game->presents(), presents);
  platform.fake_display.SetVisible(true);
  Event(InputEvent::Type::kRestored);
  Steps(2);
  EXPECT_GT(game->presents(), presents);
  EXPECT_TRUE(platform.fake_socket.Connected());
}

TEST_F(LoopTest, ClosingTheWindowEndsTheLoop) {
  Make();
  Connect();
  Event(InputEvent::Type::kQuit);
  EXPECT_FALSE(game->Step());
  EXPECT_TRUE(game->main().Closed());
  EXPECT_FALSE(platform.fake_socket.Active());
}

}  // namespace
}  // namespace vh::testing
