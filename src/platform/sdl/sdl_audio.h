#pragma once
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "platform/audio.h"

namespace vh {

// Sound output on SDL_mixer, opened once at 44100 Hz, 16-bit stereo (the device may choose
// another rate or channel count; the mixer converts every effect and music file to it).
// Effects are decoded once from their in-memory wave files and played on the first free of 16
// mixer channels, the one playing longest giving way when all are busy. Music streams from its
// file on the mixer's thread, looping. When the output cannot be opened there is one warning
// and every call does nothing.
class SdlAudio : public Audio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Init() override;
  bool Working() const override { return working_; }
  void AddEffect(const std::string& name, std::span<const uint8_t> wave) override;
  bool PlayEffect(const std::string& name) override;
  bool LoadMusic(const std::string& path) override;
  void StartMusic() override;
  void StopMusic() override;
  void FreeMusic() override;
  void SetEffectsVolume(int percent) override;
  void SetMusicVolume(int percent) override;

 private:
  void Shutdown();

  bool tried_ = false;
  bool working_ = false;
  std::map<std::string, Mix_Chunk*> effects_;
  Mix_Music* music_ = nullptr;
  int effects_volume_ = 100;
  int music_volume_ = 100;
};

}  // namespace vh
