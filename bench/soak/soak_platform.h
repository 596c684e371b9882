#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "net/com_data.h"
#include "platform/fake/fake_audio.h"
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

// The machine's clock and socket under the client; no window, no sound, boxes recorded.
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
  const RecordingDialogs& boxes() const { return dialogs_; }

 private:
  SystemClock clock_;
  SystemRandom random_;
  FakeDisplay display_;
  FakeAudio audio_;
  RecordingDialogs dialogs_;
  RecordingLauncher launcher_;
  WatchedSocket socket_;
};

// Resident memory of this process in kilobytes (from /proc/self/statm), 0 when unknown.
uint64_t ResidentKilobytes();

}  // namespace vh::soak
