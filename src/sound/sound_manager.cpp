#include "sound/sound_manager.h"

#include <optional>

#include "platform/log.h"
#include "protocol/inbound_messages.h"

namespace vh {

TSoundManager::TSoundManager(Audio& output, const DataFolder& folder)
    : output_(output), folder_(folder) {
  output_.SetEffectsVolume(effects_volume_);
  output_.SetMusicVolume(music_volume_);
}

TSoundManager::~TSoundManager() {
  FreeMusic();
}

void TSoundManager::PlayEffect(int number) {
  if (!output_.Working()) return;
  output_.PlayEffect(std::to_string(number));
}

void TSoundManager::PlayMusic(const MusicMessage& message) {
  if (!output_.Working()) return;
  const std::string name = "wav\\" + std::to_string(message.Number) + ".wav";
  if (music_ && name == music_file_) return;  // the same music keeps playing
  FreeMusic();
  music_file_ = name;
  // The name is made here, but of the server's number: it goes through the same confinement as
  // every name the server gives.
  const std::optional<std::string> path = folder_.Resolve(name, DataFolder::Origin::kServer);
  if (!path) {
    Log(LogLevel::kInfo, "music %s not found", name.c_str());
    return;
  }
  if (!output_.LoadMusic(*path)) return;  // the output says why
  Log(LogLevel::kInfo, "music %s: %s", name.c_str(), path->c_str());
  music_ = true;
  if (music_on_) output_.StartMusic();
}

void TSoundManager::SetMusicOn(bool on) {
  if (on == music_on_) return;
  music_on_ = on;
  if (!music_) return;
  if (on) {
    output_.StartMusic();
  } else {
    output_.StopMusic();
  }
}

void TSoundManager::SetEffectsVolume(int percent) {
  effects_volume_ = ClampVolume(percent);
  output_.SetEffectsVolume(effects_volume_);
}

void TSoundManager::SetMusicVolume(int percent) {
  music_volume_ = ClampVolume(percent);
  output_.SetMusicVolume(music_volume_);
}

void TSoundManager::FreeMusic() {
  if (!music_) return;
  output_.FreeMusic();
  music_ = false;
}

}  // namespace vh
