#pragma once
#include "platform/audio.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vh {

// Sound output that records what it was asked to play. Init succeeds unless told otherwise;
// after a failed Init (or before any) every call is a no-op, as with the real output. Every
// music path counts as a wave file unless refused with RefuseMusic.
class FakeAudio : public Audio {
 public:
  bool Init() override {
    if (init_count_++ == 0) working_ = init_result_;
    return working_;
  }
  bool Working() const override { return working_; }
  void AddEffect(const std::string& name, std::span<const uint8_t> wave) override {
    if (working_) effects_[name].assign(wave.begin(), wave.end());
  }
  bool PlayEffect(const std::string& name) override {
    if (!working_ || effects_.count(name) == 0) return false;
    played_.push_back(name);
    return true;
  }
  bool LoadMusic(const std::string& path) override {
    if (!working_) return false;
    FreeMusic();
    loads_.push_back(path);
    if (refused_.count(path) != 0) return false;
    music_ = path;
    return true;
  }
  void StartMusic() override {
    if (!working_ || music_.empty()) return;
    music_playing_ = true;
    ++start_count_;
  }
  void StopMusic() override {
    if (!working_) return;
    music_playing_ = false;
  }
  void FreeMusic() override {
    if (!working_) return;
    music_playing_ = false;
    music_.clear();
  }
  void SetEffectsVolume(int percent) override { effects_volume_ = ClampVolume(percent); }
  void SetMusicVolume(int percent) override { music_volume_ = ClampVolume(percent); }

  void SetInitResult(bool ok) { init_result_ = ok; }
  // LoadMusic of that path fails, as for a file that is not a wave file.
  void RefuseMusic(const std::string& path) { refused_.insert(path); }
  int init_count() const { return init_count_; }
  const std::map<std::string, std::vector<uint8_t>>& effects() const { return effects_; }
  // Effects played, in order.
  const std::vector<std::string>& played() const { return played_; }
  // Every path LoadMusic was asked to open, in order.
  const std::vector<std::string>& loads() const { return loads_; }
  // The loaded music's path, empty when none.
  const std::string& music() const { return music_; }
  bool music_playing() const { return music_playing_; }
  int start_count() const { return start_count_; }
  int effects_volume() const { return effects_volume_; }
  int music_volume() const { return music_volume_; }

 private:
  bool init_result_ = true;
  bool working_ = false;
  int init_count_ = 0;
  std::map<std::string, std::vector<uint8_t>> effects_;
  std::vector<std::string> played_;
  std::vector<std::string> loads_;
  std::set<std::string> refused_;
  std::string music_;
  bool music_playing_ = false;
  int start_count_ = 0;
  int effects_volume_ = 100;
  int music_volume_ = 100;
};

}  // namespace vh
