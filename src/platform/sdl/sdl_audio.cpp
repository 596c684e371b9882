#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "platform/log.h"

namespace vh {

namespace {
constexpr int kEffectChannels = 16;
}

SdlAudio::~SdlAudio() {
  Shutdown();
}

bool SdlAudio::Init() {
  if (working_) return true;
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log(LogLevel::kWarning, "no sound: %s", SDL_GetError());
      return false;
    }
    subsystem_ = true;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log(LogLevel::kWarning, "no sound: %s", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  Mix_AllocateChannels(kEffectChannels);
  working_ = true;
  return true;
}

void SdlAudio::Shutdown() {
  if (working_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : effects_) Mix_FreeChunk(chunk);
    effects_.clear();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = nullptr;
    Mix_CloseAudio();
    working_ = false;
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudio::AddEffect(const std::string& name, std::vector<uint8_t> wave) {
  if (!working_ || wave.empty()) return;
  SDL_RWops* source = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
  Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (chunk == nullptr) {
    Log(LogLevel::kWarning, "sound effect %s not usable: %s", name.c_str(), Mix_GetError());
    return;
  }
  auto [it, inserted] = effects_.emplace(name, chunk);
  if (!inserted) {
    Mix_FreeChunk(it->second);  // also stops it where it plays
    it->second = chunk;
  }
}

bool SdlAudio::PlayEffect(const std::string& name) {
  if (!working_) return false;
  const auto it = effects_.find(name);
  if (it == effects_.end()) return false;
  // With every channel busy the effect is skipped, as a mixer without a free voice would.
  Mix_PlayChannel(-1, it->second, 0);
  return true;
}

bool SdlAudio::PlayMusic(const std::string& path) {
  if (!working_) return false;
  StopMusic();
  music_ = Mix_LoadMUS(path.c_str());
  if (music_ == nullptr) {
    Log(LogLevel::kWarning, "music %s not playable: %s", path.c_str(), Mix_GetError());
    return false;
  }
  if (Mix_PlayMusic(music_, -1) != 0) {
    Log(LogLevel::kWarning, "music %s not playable: %s", path.c_str(), Mix_GetError());
    Mix_FreeMusic(music_);
    music_ = nullptr;
    return false;
  }
  return true;
}

void SdlAudio::StopMusic() {
  if (!working_) return;
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  music_ = nullptr;
}

}  // namespace vh
