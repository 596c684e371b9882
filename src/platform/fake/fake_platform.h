#pragma once
#include "platform/fake/fake_audio.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_display.h"
#include "platform/fake/fake_random.h"
#include "platform/fake/fake_socket.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_launcher.h"
#include "platform/platform.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace vh {

// The whole platform made of fakes. WaitEvent hands out the queued input events one by one,
// each once its time has come (moving the clock to it, as a sleeping client would see it);
// when none is due within the timeout it advances the clock by the whole timeout and reports
// that the time ran out, so a test runs the client loop for N ms deterministically.
class FakePlatform : public Platform {
 public:
  Clock& clock() override { return fake_clock; }
  RandomSource& random() override { return fake_random; }
  Display& display() override { return fake_display; }
  Audio& audio() override { return fake_audio; }
  Dialogs& dialogs() override { return fake_dialogs; }
  Launcher& launcher() override { return fake_launcher; }
  ClientSocket& socket() override { return fake_socket; }
  bool WaitEvent(InputEvent& event, int timeout_ms) override;
  uint32_t MachineNumber() override { return machine_number; }

  // An event that is there at once.
  void PushEvent(const InputEvent& event) { PushEventAt(fake_clock.Now(), event); }
  // An event that arrives at the given clock time (push them in time order).
  void PushEventAt(uint32_t at, const InputEvent& event) { events_.push_back({at, event}); }
  void PushEventAt(uint32_t at, InputEvent::Type type) {
    InputEvent event;
    event.type = type;
    PushEventAt(at, event);
  }
  size_t pending_events() const { return events_.size(); }
  // Sum of the time WaitEvent let pass.
  uint64_t waited_ms() const { return waited_ms_; }
  // The timeout of every WaitEvent call, in order.
  const std::vector<int>& waits() const { return waits_; }
  void ClearWaits() { waits_.clear(); }

  FakeClock fake_clock;
  FakeRandom fake_random;
  FakeDisplay fake_display;
  FakeAudio fake_audio;
  RecordingDialogs fake_dialogs;
  RecordingLauncher fake_launcher;
  FakeSocket fake_socket;
  uint32_t machine_number = 0x12345678;

 private:
  struct TimedEvent {
    uint32_t at;
    InputEvent event;
  };
  std::deque<TimedEvent> events_;
  uint64_t waited_ms_ = 0;
  std::vector<int> waits_;
};

}  // namespace vh
