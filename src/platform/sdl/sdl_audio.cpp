/*
 * Plays effects and music through SDL_mixer while working_ is true. Init gets one attempt and sets
 * the flag once the mixer is open; calls that need the mixer test it first. AddEffect fills the
 * map that PlayEffect searches, and LoadMusic replaces the single piece that StartMusic loops.
 * Volumes set before Init are kept and applied by it.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/sdl/alsa_messages.h"

namespace vh {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kEffectChannels = 16;

int MixerVolume(int percent) {
  // Adding 50 rounds to the nearest step: with a maximum of 128, 70 percent gives (8960 + 50) /
  // 100 = 90, where plain division would give 89.
  return (ClampVolume(percent) * MIX_MAX_VOLUME + 50) / 100;
}

}  // namespace

SdlAudio::~SdlAudio() {
  Shutdown();
}

bool SdlAudio::Init() {
  // Later calls repeat the first outcome, without a second attempt or warning.
  if (tried_) return working_;
  tried_ = true;
  // The ALSA library prints its own lines for every device it probes and does not find; they
  // go to the verbose log instead of flooding standard error.
  RouteAlsaMessagesToLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(LogLevel::kWarning, "no sound output (%s); the game runs without sound", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    Log(LogLevel::kWarning, "no sound output (%s); the game runs without sound", Mix_GetError());
    // Undone here because Shutdown does nothing while working_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kEffectChannels);
  working_ = true;
  // Must follow working_ = true, or the setters would only store the values again.
  SetEffectsVolume(effects_volume_);
  SetMusicVolume(music_volume_);
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Log(LogLevel::kInfo, "sound output: %s, %d Hz, %d channels", SDL_GetCurrentAudioDriver(), rate,
      channels);
  return true;
}

void SdlAudio::Shutdown() {
  if (!working_) return;
  Mix_HaltChannel(-1);
  // FreeMusic returns early when working_ is false, so the flag is cleared only at the end, and
  // chunks and music are freed while the mixer is still open.
  FreeMusic();
  for (auto& [name, chunk] : effects_) Mix_FreeChunk(chunk);
  effects_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  working_ = false;
}

void SdlAudio::AddEffect(const std::string& name, std::span<const uint8_t> wave) {
  if (!working_ || wave.empty()) return;
  SDL_RWops* source = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
  // The 1 makes the mixer close the source, also when loading fails.
  Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (chunk == nullptr) {
    Log(LogLevel::kWarning, "sound effect %s not usable: %s", name.c_str(), Mix_GetError());
    return;
  }
  auto [it, inserted] = effects_.emplace(name, chunk);
  // emplace keeps an existing entry, so a repeated name needs its old chunk freed and the pointer
  // replaced.
  if (!inserted) {
    Mix_FreeChunk(it->second);  // also stops it where it plays
    it->second = chunk;
  }
}

bool SdlAudio::PlayEffect(const std::string& name) {
  if (!working_) return false;
  const auto it = effects_.find(name);
  if (it == effects_.end()) return false;
  if (Mix_PlayChannel(-1, it->second, 0) < 0) {
    // Every channel busy: the effect that has played longest makes room.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      Mix_PlayChannel(oldest, it->second, 0);
    }
  }
  return true;
}

bool SdlAudio::LoadMusic(const std::string& path) {
  if (!working_) return false;
  // The old piece goes first, so after a failed load there is no music and StartMusic does
  // nothing.
  FreeMusic();
  // Only the wave decoder reads music files, whatever their bytes look like.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file != nullptr) music_ = Mix_LoadMUSType_RW(file, MUS_WAV, 1);
  if (music_ == nullptr) {
    Log(LogLevel::kWarning, "music %s not playable: %s", path.c_str(),
        file != nullptr ? Mix_GetError() : SDL_GetError());
    return false;
  }
  return true;
}

void SdlAudio::StartMusic() {
  if (!working_ || music_ == nullptr) return;
  // A loop count of -1 repeats the music until it is stopped.
  if (Mix_PlayMusic(music_, -1) != 0)
    Log(LogLevel::kWarning, "music not playable: %s", Mix_GetError());
}

void SdlAudio::StopMusic() {
  if (!working_) return;
  Mix_HaltMusic();
}

void SdlAudio::FreeMusic() {
  if (!working_ || music_ == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlAudio::SetEffectsVolume(int percent) {
  effects_volume_ = ClampVolume(percent);
  if (working_) Mix_Volume(-1, MixerVolume(effects_volume_));
}

void SdlAudio::SetMusicVolume(int percent) {
  music_volume_ = ClampVolume(percent);
  if (working_) Mix_VolumeMusic(MixerVolume(music_volume_));
}

}  // namespace vh
