#pragma once
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "net/com_data.h"
#include "platform/fake/fake_display.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_launcher.h"
#include "platform/platform.h"
#include "platform/posix/posix_client_socket.h"
#include "platform/posix/system_clock.h"

namespace vh::soak {

// The real socket, with every message the client writes decoded on its way out, so that the
// soak can check that each message it queued left in order and whole.
class WatchedSocket : public PosixClientSocket {
 public:
  int Write(const void* src, int n) override;
  int Read(void* dest, int n) override;

  // Messages the soak queued that have not been seen on the wire yet, oldest first (each
  // padded with zeros to a multiple of three bytes, as its frame carries it).
  void Expect(const uint8_t* bytes, int length);
  size_t Outstanding() const { return expected_.size(); }
  // Queued messages seen on the wire, and written messages that were not the next expected
  // one (the client's own: probes, greetings).
  uint64_t matched() const { return matched_; }
  uint64_t others() const { return others_; }
  uint64_t bytes_written() const { return bytes_written_; }
  uint64_t bytes_read() const { return bytes_read_; }

 private:
  std::deque<std::vector<uint8_t>> expected_;
  TComData frame_{};
  uint64_t matched_ = 0, others_ = 0, bytes_written_ = 0, bytes_read_ = 0;
};

// Sound output that plays nothing and only counts: a soak of hours must not keep a record of
// every effect.
class CountingAudio : public Audio {
 public:
  bool Init() override { return true; }
  bool Working() const override { return true; }
  void AddEffect(const std::string& name, std::span<const uint8_t>) override {
    effects_.insert(name);
  }
  bool PlayEffect(const std::string& name) override {
    if (effects_.count(name) == 0) return false;
    ++played_;
    return true;
  }
  bool LoadMusic(const std::string&) override { return true; }
  void StartMusic() override {}
  void StopMusic() override {}
  void FreeMusic() override {}
  void SetEffectsVolume(int) override {}
  void SetMusicVolume(int) override {}
  uint64_t played() const { return played_; }

 private:
  std::set<std::string> effects_;
  uint64_t played_ = 0;
};

// The machine's clock and socket under the client; no window, silent sound, boxes recorded.
// WaitEvent sleeps for the timeout (the client has no input), which keeps the loop's pace.
class SoakPlatform : public Platform {
 public:
  Clock& clock() override { return clock_; }
  RandomSource& random() override { return random_; }
  Display& display() override { return display_; }
  Audio& audio() override { return audio_; }
  Dialogs& dialogs() override { return dialogs_; }
  Launcher& launcher() override { return launcher_; }
  ClientSocket& socket() override { return socket_; }
  bool WaitEvent(InputEvent& event, int timeout_ms) override;

  WatchedSocket& watched() { return socket_; }
  const CountingAudio& sound() const { return audio_; }
  const RecordingDialogs& boxes() const { return dialogs_; }

 private:
  SystemClock clock_;
  SystemRandom random_;
  FakeDisplay display_;
  CountingAudio audio_;
  RecordingDialogs dialogs_;
  RecordingLauncher launcher_;
  WatchedSocket socket_;
};

// Resident memory of this process in kilobytes (from /proc/self/statm), 0 when unknown.
uint64_t ResidentKilobytes();

}  // namespace vh::soak
