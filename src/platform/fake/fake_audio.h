#pragma once
#include "platform/audio.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vh {

// Sound output that records what it was asked to play. Init succeeds unless told otherwise;
// after a failed Init (or before any) every call is a no-op, as with the real output.
class FakeAudio : public Audio {
 public:
  bool Init() override {
    ++init_count_;
    working_ = init_result_;
    return working_;
  }
  bool Working() const override { return working_; }
  void AddEffect(const std::string& name, std::vector<uint8_t> wave) override {
    if (working_) effects_[name] = std::move(wave);
  }
  bool PlayEffect(const std::string& name) override {
    if (!working_ || effects_.count(name) == 0) return false;
    played_.push_back(name);
    return true;
  }
  bool PlayMusic(const std::string& path) override {
    if (!working_) return false;
    music_.push_back(path);
    music_playing_ = true;
    return true;
  }
  void StopMusic() override {
    if (!working_) return;
    music_playing_ = false;
    ++stop_count_;
  }

  void SetInitResult(bool ok) { init_result_ = ok; }
  int init_count() const { return init_count_; }
  const std::map<std::string, std::vector<uint8_t>>& effects() const { return effects_; }
  const std::vector<std::string>& played() const { return played_; }
  const std::vector<std::string>& music() const { return music_; }
  bool music_playing() const { return music_playing_; }
  int stop_count() const { return stop_count_; }

 private:
  bool init_result_ = true;
  bool working_ = false;
  int init_count_ = 0;
  std::map<std::string, std::vector<uint8_t>> effects_;
  std::vector<std::string> played_;
  std::vector<std::string> music_;
  bool music_playing_ = false;
  int stop_count_ = 0;
};

}  // namespace vh
