#pragma once
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace vh {

// Sound output on SDL_mixer: effects are decoded once from their in-memory wave files and
// played on free mixer channels; music streams from its file in a loop. When Init fails (no
// audio device) every call does nothing.
class SdlAudio : public Audio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Init() override;
  bool Working() const override { return working_; }
  void AddEffect(const std::string& name, std::vector<uint8_t> wave) override;
  bool PlayEffect(const std::string& name) override;
  bool PlayMusic(const std::string& path) override;
  void StopMusic() override;

 private:
  void Shutdown();

  bool working_ = false;
  bool subsystem_ = false;
  std::map<std::string, Mix_Chunk*> effects_;
  Mix_Music* music_ = nullptr;
};

}  // namespace vh
