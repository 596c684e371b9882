#pragma once
#include "net/com_data.h"

namespace vh {

// Built-in sound effects and music.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  // Plays the built-in effect named by the number in decimal, once, without waiting; nothing
  // when sound does not work or there is no such effect.
  virtual void PlayEffect(int number) = 0;
  // Message 56, whole.
  virtual void PlayMusic(const TComData& message) = 0;
};

// Silence.
class NullSoundSystem : public SoundSystem {
 public:
  void PlayEffect(int) override {}
  void PlayMusic(const TComData&) override {}
};

}  // namespace vh
