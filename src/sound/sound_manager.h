#pragma once
#include <string>

#include "platform/audio.h"
#include "platform/data_folder.h"
#include "ports/sound_system.h"

namespace vh {

inline constexpr int kDefaultEffectsVolume = 100;
inline constexpr int kDefaultMusicVolume = 70;

// The music player (and the effects' entry point) on the sound output. Music comes from
// "wav\N.wav" in the data folder, N the number the server names; it is off at start, so the
// server's music is loaded silently until the player switches it on. The same number again
// keeps the music playing; a new one replaces it; a missing file leaves no music and is looked
// for again at the next music message. Without a working output every call does nothing.
class TSoundManager : public SoundSystem {
 public:
  TSoundManager(Audio& output, const DataFolder& folder);
  // Stops and frees the music.
  ~TSoundManager() override;
  TSoundManager(const TSoundManager&) = delete;
  TSoundManager& operator=(const TSoundManager&) = delete;

  // Messages 55 and 64: the built-in effect named by the number in decimal, once.
  void PlayEffect(int number) override;
  // Message 56: the music number at offset 6.
  void PlayMusic(const MusicMessage& message) override;
  bool MusicOn() const override { return music_on_; }
  void SetMusicOn(bool on) override;

  // Volumes 0..100 (clamped), kDefaultEffectsVolume and kDefaultMusicVolume at start; the
  // settings store them.
  void SetEffectsVolume(int percent);
  void SetMusicVolume(int percent);
  int EffectsVolume() const { return effects_volume_; }
  int MusicVolume() const { return music_volume_; }

  // The name of the music asked for last ("wav\7.wav"), empty before any.
  const std::string& MusicFile() const { return music_file_; }
  // A music stream is loaded (playing or not).
  bool HasMusic() const { return music_; }

 private:
  void FreeMusic();

  bool music_on_ = false;
  Audio& output_;
  bool music_ = false;
  std::string music_file_;
  const DataFolder& folder_;
  int effects_volume_ = kDefaultEffectsVolume;
  int music_volume_ = kDefaultMusicVolume;
};

}  // namespace vh
