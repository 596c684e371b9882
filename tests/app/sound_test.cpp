#include "app/game_fixture.h"
#include "sound/sound_manager.h"

namespace vh::testing {
namespace {

// The server's sound messages reach the sound output through the assembled client: the
// effect number at offset 6 of 55 and offset 1 of 64, the music number at offset 6 of 56.
TEST_F(GameTest, SoundMessagesReachTheOutput) {
  temp.Write("wav/7.wav", "a music file");
  Make();
  EXPECT_EQ(platform.fake_audio.init_count(), 1);
  EXPECT_EQ(platform.fake_audio.effects().size(), 20u);
  EXPECT_EQ(platform.fake_audio.music_volume(), 70);
  Connect();
  Receive(OutMessage(64).U16(1403));
  Receive(OutMessage(64).U16(999));
  Receive(OutMessage(55).U8(1).U32(0x04B0).U16(1201));  // offsets 1-5 are not the number
  Receive(OutMessage(56).U8(0).U32(1100).U16(7));
  Steps(3);
  EXPECT_EQ(platform.fake_audio.played(), (std::vector<std::string>{"1403", "1201"}));
  EXPECT_EQ(platform.fake_audio.music(), temp.Sub("wav/7.wav"));
  EXPECT_FALSE(platform.fake_audio.music_playing());
  game->sound().SetMusicOn(true);
  EXPECT_TRUE(platform.fake_audio.music_playing());
}

// The bottom panel's music switch on the music the server chose while it was off: the first
// press plays it and sends 67, the second stops it and sends 68.
TEST_F(GameTest, TheMusicSwitchPlaysTheLoadedMusicAndTellsTheServer) {
  temp.Write("wav/1.wav", "a music file");
  Enter();
  Receive(OutMessage(56).U8(0).U32(0).U16(1));
  Steps(3);
  EXPECT_EQ(platform.fake_audio.music(), temp.Sub("wav/1.wav"));
  EXPECT_FALSE(platform.fake_audio.music_playing());
  PassGate();
  Press(game->bottom().BtnButtons);
  Steps(3);
  ASSERT_TRUE(game->bottom().PnButtons.visible());
  Press(game->bottom().SpeedButton10);
  Steps(3);
  EXPECT_TRUE(platform.fake_audio.music_playing());
  EXPECT_EQ(CountSent(67), 1);
  Press(game->bottom().SpeedButton10);
  Steps(3);
  EXPECT_FALSE(platform.fake_audio.music_playing());
  EXPECT_EQ(CountSent(68), 1);
  EXPECT_EQ(platform.fake_audio.start_count(), 1);
}

// Music set to play from the start: the server is told on log-on as the switch would tell it,
// once a session, and the first press of the switch then turns it off.
TEST_F(GameTest, MusicOnFromTheStartTellsTheServerOnLogOn) {
  options.music = true;
  Make();
  LogOn();
  Receive(EnterMap("town.map,Town", 10, 8));
  Steps(3);
  EXPECT_EQ(CountSent(67), 1);
  PassGate();
  Press(game->bottom().BtnButtons);
  Steps(3);
  Press(game->bottom().SpeedButton10);
  Steps(3);
  EXPECT_EQ(CountSent(68), 1);
  EXPECT_EQ(CountSent(67), 1);
}

}  // namespace
}  // namespace vh::testing
