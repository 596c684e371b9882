#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vh {

// Sound output. Init may fail; afterwards every call is a no-op.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual bool Init() = 0;
  virtual bool Working() const = 0;
  // Registers a built-in effect (a complete RIFF wave file in memory) under a name.
  virtual void AddEffect(const std::string& name, std::vector<uint8_t> wave) = 0;
  // Plays a registered effect once without waiting; false when there is none of that name.
  virtual bool PlayEffect(const std::string& name) = 0;
  // Streams a wave file (host path) in a loop, replacing any music playing.
  virtual bool PlayMusic(const std::string& path) = 0;
  virtual void StopMusic() = 0;
};

}  // namespace vh
