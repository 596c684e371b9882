#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace vh {

// Sound output: short effects played from memory, several at once, and one music stream read
// from a file while it plays. The output is opened once, in one format; whatever the effects
// and the music files hold is converted to it while mixing.
//
// Init may fail (no sound device); afterwards, and before it, every call does nothing.
// Volumes are percentages 0..100 (values outside are clamped) and may be set at any time, also
// before Init or without a device: they apply as soon as there is an output.
class Audio {
 public:
  virtual ~Audio() = default;
  // Opens the output; true when it works. Only the first call tries: later calls report that
  // first result.
  virtual bool Init() = 0;
  virtual bool Working() const = 0;

  // Registers a built-in effect (a complete RIFF wave file in memory; the bytes are not kept)
  // under a name, replacing one of the same name.
  virtual void AddEffect(const std::string& name, std::span<const uint8_t> wave) = 0;
  // Plays a registered effect once and returns at once; effects overlap. False when there is
  // no effect of that name (or no output).
  virtual bool PlayEffect(const std::string& name) = 0;

  // Opens a wave file (a host path) as the music stream, without starting it, in place of any
  // music there was (which stops). False when the file cannot be read as a wave file; then no
  // music is loaded.
  virtual bool LoadMusic(const std::string& path) = 0;
  // Plays the loaded music from its beginning, looping until stopped; nothing without music.
  virtual void StartMusic() = 0;
  // Stops the music; it stays loaded and can be started again.
  virtual void StopMusic() = 0;
  // Stops and closes the music stream.
  virtual void FreeMusic() = 0;

  virtual void SetEffectsVolume(int percent) = 0;
  virtual void SetMusicVolume(int percent) = 0;
};

// A volume percentage limited to 0..100.
constexpr int ClampVolume(int percent) {
  return percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

}  // namespace vh
