/*
 * Checks the built-in effects twice: first as bare wave data, measured sample by sample, then as
 * what the loader hands to an audio output, compared with the same assets.
 */
#include "sound/builtin_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/wave_file.h"
#include "platform/fake/fake_audio.h"

namespace vh {
namespace {

// The program's 20 effects: every name of the list, each a short, audible 16-bit wave that
// starts and ends near silence (no click when it starts or stops).
TEST(BuiltInEffectsTest, EveryNameHasAShortAudibleWave) {
  const auto assets = BuiltInEffectAssets();
  // Fatal on a mismatch, because the loop below indexes the name list by asset position.
  ASSERT_EQ(assets.size(), kBuiltInEffectNames.size());
  for (size_t i = 0; i < assets.size(); ++i) {
    const std::string name(assets[i].Name);
    EXPECT_EQ(assets[i].Name, kBuiltInEffectNames[i]);
    const auto wave = ParseWave(assets[i].Wave);
    ASSERT_TRUE(wave) << name;
    EXPECT_EQ(wave->Format.Bits, 16) << name;
    EXPECT_EQ(wave->Format.Channels, 1) << name;
    // Two bytes per sample and one channel, so half the byte count is the frame count.
    const size_t frames = wave->Samples.size() / 2;
    const double seconds = static_cast<double>(frames) / wave->Format.Rate;
    EXPECT_GT(seconds, 0.1) << name;
    EXPECT_LT(seconds, 0.7) << name;
    auto sample = [&](size_t k) {
      // Low byte first, then the cast restores the sign: bytes 00 80 join to 0x8000, which becomes
      // -32768.
      return static_cast<int16_t>(wave->Samples[2 * k] | wave->Samples[2 * k + 1] << 8);
    };
    int peak = 0;
    for (size_t k = 0; k < frames; ++k) peak = std::max(peak, std::abs(int{sample(k)}));
    EXPECT_GT(peak, 16000) << name;
    EXPECT_LT(std::abs(int{sample(0)}), 2000) << name;
    EXPECT_LT(std::abs(int{sample(frames - 1)}), 500) << name;
  }
}

TEST(BuiltInEffectsTest, LoadingRegistersEveryEffectOnAWorkingOutput) {
  // After a failed Init the loader must leave the output without effects.
  FakeAudio silent;
  silent.SetInitResult(false);
  silent.Init();
  LoadBuiltInEffects(silent);
  EXPECT_TRUE(silent.effects().empty());

  FakeAudio audio;
  audio.Init();
  LoadBuiltInEffects(audio);
  ASSERT_EQ(audio.effects().size(), 20u);
  for (const BuiltInEffectAsset& a : BuiltInEffectAssets()) {
    const auto it = audio.effects().find(std::string(a.Name));
    ASSERT_NE(it, audio.effects().end()) << a.Name;
    // The four-iterator form also compares lengths, so a truncated wave fails.
    EXPECT_TRUE(std::equal(it->second.begin(), it->second.end(), a.Wave.begin(), a.Wave.end()));
  }
}

}  // namespace
}  // namespace vh
