#pragma once
#include "protocol/inbound_messages.h"
#include "protocol/out_message.h"
#include "protocol/outbound.h"

namespace vh {

// Built-in sound effects and music.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  // Plays the built-in effect named by the number in decimal, once, without waiting; nothing
  // when sound does not work or there is no such effect.
  virtual void PlayEffect(int number) = 0;
  // Message 56: streams the numbered music in a loop.
  virtual void PlayMusic(const MusicMessage& message) = 0;
  // The music switch: off at start. Switching on plays the music loaded last, if any.
  virtual bool MusicOn() const = 0;
  virtual void SetMusicOn(bool on) = 0;
};

// The bottom panel's music switch: the music goes off when it is on, else on; the result is
// the message that tells the server (67 after switching on, 68 after switching off).
inline OutMessage SwitchMusic(SoundSystem& sound) {
  const bool on = !sound.MusicOn();
  sound.SetMusicOn(on);
  return on ? outbound::SoundOn() : outbound::SoundOff();
}

// Silence; only the switch is remembered.
class NullSoundSystem : public SoundSystem {
 public:
  void PlayEffect(int) override {}
  void PlayMusic(const MusicMessage&) override {}
  bool MusicOn() const override { return music_on_; }
  void SetMusicOn(bool on) override { music_on_ = on; }

 private:
  bool music_on_ = false;
};

}  // namespace vh
