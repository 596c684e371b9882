#include "platform/sdl/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/wave_file.h"
#include "temp_folder.h"

namespace vh {
namespace {

// A second of a 440 Hz tone at the given rate and channel count.
std::vector<uint8_t> Tone(uint32_t rate, uint16_t channels) {
  std::vector<int16_t> samples(rate * channels);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(
        8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i / channels) / rate));
  return WriteWave16(samples, rate, channels);
}

int Lines(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The dummy driver (set for every test) stands in for a sound card.
TEST(SdlAudioTest, PlaysOverlappingEffectsAndLoopsMusicOfAnotherFormat) {
  testing::TempFolder temp;
  SdlAudio audio;
  ASSERT_TRUE(audio.Init());
  EXPECT_TRUE(audio.Init());  // open once: the second call reports the first

  ::testing::internal::CaptureStderr();
  audio.AddEffect("broken", std::vector<uint8_t>{1, 2, 3});
  EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr(), "warning: sound effect broken"), 1);
  EXPECT_FALSE(audio.PlayEffect("broken"));
  EXPECT_FALSE(audio.PlayEffect("missing"));
  audio.AddEffect("tone", Tone(8000, 1));
  // More effects at once than the mixer has channels: the oldest make room.
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(audio.PlayEffect("tone"));

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(audio.LoadMusic(temp.Sub("missing.wav")));
  temp.Write("text.wav", "not a wave file at all");
  EXPECT_FALSE(audio.LoadMusic(temp.Sub("text.wav")));
  EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr(), "warning: music"), 2);
  audio.StartMusic();  // nothing loaded: nothing to start
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  const std::vector<uint8_t> wave = Tone(11025, 1);
  temp.Write("tune.wav", std::string(wave.begin(), wave.end()));
  ASSERT_TRUE(audio.LoadMusic(temp.Sub("tune.wav")));
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "loading does not start it";
  audio.StartMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio.StopMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio.StartMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  audio.SetMusicVolume(50);
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  audio.SetEffectsVolume(200);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
  audio.FreeMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio.StartMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// A machine without a sound device: one warning, none of ALSA's own lines, and every call is
// safe and does nothing.
TEST(SdlAudioTest, NoDeviceGivesOneWarningAndSilence) {
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("AUDIODEV", "varnholt_test_no_such_device", 1);
  ::testing::internal::CaptureStderr();
  {
    SdlAudio audio;
    EXPECT_FALSE(audio.Init());
    EXPECT_FALSE(audio.Init());
    EXPECT_FALSE(audio.Working());
    audio.AddEffect("tone", Tone(8000, 1));
    EXPECT_FALSE(audio.PlayEffect("tone"));
    EXPECT_FALSE(audio.LoadMusic("/nonexistent.wav"));
    audio.StartMusic();
    audio.StopMusic();
    audio.FreeMusic();
    audio.SetEffectsVolume(10);
    audio.SetMusicVolume(10);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  ::unsetenv("AUDIODEV");
  ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  EXPECT_EQ(Lines(err, "\n"), 1) << err;
  EXPECT_EQ(Lines(err, "warning: no sound output"), 1) << err;
  EXPECT_EQ(Lines(err, "ALSA lib"), 0) << err;
}

}  // namespace
}  // namespace vh
