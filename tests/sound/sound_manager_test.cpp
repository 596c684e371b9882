#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake/fake_audio.h"
#include "protocol/out_message.h"
#include "protocol/wire_io.h"
#include "sound/builtin_effects.h"
#include "temp_folder.h"

namespace vh {
namespace {

// Turns a message built for sending into the received form that PlayMusic takes, copying the bytes
// and setting the length beside them.
TComData Message(const OutMessage& m) {
  TComData message;
  for (int i = 0; i < m.length(); ++i) message.Data[static_cast<size_t>(i)] = m.data()[i];
  message.Len = m.length();
  return message;
}

// Message 56: offsets 1 to 5 carry nothing the client reads, the number is at offset 6.
MusicMessage Music(uint16_t number) {
  return Decode<MusicMessage>(Message(OutMessage(56).U8(0xAA).U32(0xFFFFFFFF).U16(number)));
}

// The sound manager on the recording output over a data folder whose music folder is spelt in
// other letter cases than the names the manager makes.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() : folder(temp.path()) {
    for (int n : {7, 8}) temp.Write("WAV/" + std::to_string(n) + ".Wav", "music");
  }
  // The order matters: effects register only on an output whose Init succeeded, so Init comes
  // before the loading, and the manager is made last on the finished output.
  void Make(bool working = true) {
    audio.SetInitResult(working);
    audio.Init();
    LoadBuiltInEffects(audio);
    sound = std::make_unique<TSoundManager>(audio, folder);
  }
  std::string Path(int n) const { return temp.Sub("WAV/" + std::to_string(n) + ".Wav"); }

  testing::TempFolder temp;
  DataFolder folder;
  FakeAudio audio;
  // Declared last and so destroyed first: the manager's destructor still stops the music on audio,
  // which must be alive then.
  std::unique_ptr<TSoundManager> sound;
};

TEST_F(SoundManagerTest, MusicWhileOffLoadsSilentlyAndSwitchingOnPlaysItLooped) {
  Make();
  EXPECT_FALSE(sound->MusicOn());
  sound->PlayMusic(Music(7));
  // The output gets the path as spelt on disk, WAV/7.Wav, while MusicFile keeps the manager's own
  // spelling, wav\7.wav.
  EXPECT_EQ(audio.music(), Path(7));
  EXPECT_EQ(sound->MusicFile(), "wav\\7.wav");
  EXPECT_FALSE(audio.music_playing());

  // Each call flips the switch and returns the message for the server: 67 when music goes on, 68
  // when it goes off.
  EXPECT_EQ(SwitchMusic(*sound).bytes()[0], 67);
  EXPECT_TRUE(audio.music_playing());  // StartMusic loops until stopped
  EXPECT_EQ(audio.start_count(), 1);
  EXPECT_EQ(SwitchMusic(*sound).bytes()[0], 68);
  EXPECT_FALSE(audio.music_playing());
  EXPECT_EQ(audio.music(), Path(7)) << "stopping keeps the music loaded";
  SwitchMusic(*sound);
  EXPECT_EQ(audio.start_count(), 2);
}

TEST_F(SoundManagerTest, TheSameNumberKeepsPlayingANewOneReplacesIt) {
  Make();
  sound->SetMusicOn(true);
  sound->PlayMusic(Music(7));
  sound->PlayMusic(Music(7));
  // A repeated number neither loads nor starts again, so the music does not jump back to its
  // beginning.
  EXPECT_EQ(audio.loads().size(), 1u);
  EXPECT_EQ(audio.start_count(), 1);
  sound->SetMusicOn(true);  // already on: nothing
  EXPECT_EQ(audio.start_count(), 1);

  sound->PlayMusic(Music(8));
  EXPECT_EQ(audio.music(), Path(8));
  EXPECT_TRUE(audio.music_playing());
  EXPECT_EQ(audio.start_count(), 2);
}

TEST_F(SoundManagerTest, AMissingFileStopsTheMusicAndIsLookedForAgain) {
  Make();
  sound->SetMusicOn(true);
  sound->PlayMusic(Music(7));
  sound->PlayMusic(Music(9));
  EXPECT_EQ(audio.music(), "");
  EXPECT_FALSE(audio.music_playing());
  EXPECT_FALSE(sound->HasMusic());
  // The name changes even though nothing was loaded. The next message 9 still searches for the
  // file, so an unchanged name alone must not suppress a load.
  EXPECT_EQ(sound->MusicFile(), "wav\\9.wav");

  temp.Write("WAV/9.wav", "music");
  sound->PlayMusic(Music(9));
  EXPECT_EQ(audio.music(), temp.Sub("WAV/9.wav"));
  EXPECT_TRUE(audio.music_playing());

  // A file the output cannot read as a wave: no music either, and tried again next time.
  audio.RefuseMusic(Path(8));
  sound->PlayMusic(Music(8));
  EXPECT_FALSE(sound->HasMusic());
  sound->PlayMusic(Music(8));
  // The four loads are 7, then 9 once its file exists, then 8 twice. The first request for 9 found
  // no file and never reached the output.
  EXPECT_EQ(audio.loads().size(), 4u);
}

TEST_F(SoundManagerTest, SwitchingOnWithoutMusicPlaysNothingAndSends67) {
  Make();
  const OutMessage on = SwitchMusic(*sound);
  EXPECT_EQ(on.length(), 3);
  EXPECT_EQ(on.bytes()[0], 67);
  EXPECT_TRUE(sound->MusicOn());
  EXPECT_EQ(audio.start_count(), 0);
  EXPECT_TRUE(audio.loads().empty());
  // Music arriving while on starts at once.
  sound->PlayMusic(Music(8));
  EXPECT_TRUE(audio.music_playing());
}

TEST_F(SoundManagerTest, EffectsPlayByNumberWhateverTheMusicSwitch) {
  Make();
  sound->PlayEffect(1403);
  sound->PlayEffect(999);
  sound->PlayEffect(0);
  sound->SetMusicOn(true);
  sound->PlayEffect(1100);
  sound->PlayEffect(1100);
  // 999 and 0 leave no entry, 1403 plays while music is off, and the second 1100 is not merged
  // with the first.
  EXPECT_EQ(audio.played(), (std::vector<std::string>{"1403", "1100", "1100"}));
}

TEST_F(SoundManagerTest, WithoutOutputEveryCallDoesNothing) {
  Make(/*working=*/false);
  EXPECT_TRUE(audio.effects().empty());
  sound->PlayEffect(1403);
  sound->PlayMusic(Music(7));
  EXPECT_EQ(SwitchMusic(*sound).bytes()[0], 67);  // the switch still answers the server
  EXPECT_TRUE(audio.played().empty());
  EXPECT_TRUE(audio.loads().empty());
  EXPECT_EQ(audio.start_count(), 0);
  // Without an output even the name of the requested music is not kept.
  EXPECT_EQ(sound->MusicFile(), "");
}

TEST_F(SoundManagerTest, VolumesStartAtTheirDefaultsAndAreClamped) {
  Make();
  EXPECT_EQ(audio.effects_volume(), 100);
  EXPECT_EQ(audio.music_volume(), 70);
  struct Case {
    int asked, kept;
  };
  // Out-of-range requests land on the nearest limit, -5 on 0 and 150 on 100, and the output must
  // receive the clamped value, not the asked one.
  for (const Case c : {Case{0, 0}, Case{55, 55}, Case{100, 100}, Case{-5, 0}, Case{150, 100}}) {
    sound->SetEffectsVolume(c.asked);
    sound->SetMusicVolume(c.asked);
    EXPECT_EQ(sound->EffectsVolume(), c.kept) << c.asked;
    EXPECT_EQ(audio.effects_volume(), c.kept) << c.asked;
    EXPECT_EQ(sound->MusicVolume(), c.kept) << c.asked;
    EXPECT_EQ(audio.music_volume(), c.kept) << c.asked;
  }
}

TEST_F(SoundManagerTest, DestructionStopsAndFreesTheMusic) {
  Make();
  sound->SetMusicOn(true);
  sound->PlayMusic(Music(7));
  sound.reset();
  EXPECT_FALSE(audio.music_playing());
  EXPECT_EQ(audio.music(), "");
}

}  // namespace
}  // namespace vh
