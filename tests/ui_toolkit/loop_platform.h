/*
 * Stands in for the real platform in memory, so that a main loop can run with no window, network
 * or real sleep. Post queues events by clock time, and WaitEvent either hands out the front one or
 * lets the whole timeout pass. WaitEvent moves the same clock that clock() returns, so anything
 * built on that clock sees time pass through the loop's own waits, or when a test moves it through
 * fake_clock(). The screen and socket keep counts and last values to read afterwards, while sound,
 * dialogs, launcher and random numbers share one inert object.
 */
#pragma once
#include "fake_clock.h"
#include "platform/platform.h"

#include <deque>
#include <utility>
#include <vector>

namespace vh::test {

// Just enough of a platform to drive the main loop: events are scheduled at clock times, and
// WaitEvent advances the clock to the next event or by the whole timeout, as a sleeping
// client would see it. Records every wait, present and socket poll.
class LoopPlatform : public Platform {
 public:
  class Screen : public Display {
   public:
    // Reads only the first pixel, which is enough to tell which frame came last when a test fills
    // the screen with one colour.
    void Present(const uint16_t* pixels) override {
      ++presents;
      last_top_left = pixels[0];
    }
    void SetFullScreen(bool full) override { full_screen = full; }
    bool FullScreen() const override { return full_screen; }
    bool Visible() const override { return visible; }
    void SetCaption(const std::string&) override {}
    // Keeps repeated values too, so a redundant switch shows up in the list.
    void SetTextInput(bool on) override { text_input.push_back(on); }
    void SetHangulMode(bool) override {}

    int presents = 0;
    uint16_t last_top_left = 0;
    bool full_screen = false;
    bool visible = true;
    std::vector<bool> text_input;
  };

  class Socket : public ClientSocket {
   public:
    void SetEvents(SocketEvents*) override {}
    void SetAddress(const std::string&) override {}
    std::string Address() const override { return {}; }
    void SetPort(int) override {}
    int Port() const override { return 0; }
    void Open() override {}
    bool Active() const override { return false; }
    void Close() override {}
    int BytesWaiting() override { return 0; }
    int Read(void*, int) override { return -1; }
    int Write(const void*, int) override { return 0; }
    void Poll() override { ++polls; }
    int polls = 0;
  };

  // One object can serve four interfaces because none of them needs state here. Next gives 0
  // whatever the seed or bound.
  class Silent : public Audio, public Dialogs, public Launcher, public RandomSource {
   public:
    bool Init() override { return false; }
    bool Working() const override { return false; }
    void AddEffect(const std::string&, std::span<const uint8_t>) override {}
    bool PlayEffect(const std::string&) override { return false; }
    bool LoadMusic(const std::string&) override { return false; }
    void StartMusic() override {}
    void StopMusic() override {}
    void FreeMusic() override {}
    void SetEffectsVolume(int) override {}
    void SetMusicVolume(int) override {}
    void MessageBox(const std::string&, const std::string&) override {}
    bool StartProgram(const std::string&) override { return false; }
    bool OpenUrl(const std::string&) override { return false; }
    void Seed(uint32_t) override {}
    uint32_t Next(uint32_t) override { return 0; }
  };

  Clock& clock() override { return clock_; }
  RandomSource& random() override { return silent_; }
  Display& display() override { return screen; }
  Audio& audio() override { return silent_; }
  Dialogs& dialogs() override { return silent_; }
  Launcher& launcher() override { return silent_; }
  ClientSocket& socket() override { return socket_; }

  bool WaitEvent(InputEvent& event, int timeout_ms) override {
    waits.push_back(timeout_ms);
    // At clock 100 with a timeout of 50, an event at 130 falls within 150 and is delivered at 130.
    // One at 180 does not, so the clock goes to 150 and the call returns false.
    if (!events_.empty() && Elapsed(events_.front().first, clock_.Now() + timeout_ms) <= 0) {
      // An event whose time has already passed is delivered late, without turning the clock back.
      if (Elapsed(events_.front().first, clock_.Now()) > 0) clock_.Set(events_.front().first);
      event = events_.front().second;
      events_.pop_front();
      return true;
    }
    clock_.Advance(static_cast<uint32_t>(timeout_ms));
    return false;
  }

  // Queues an event that arrives at the given clock time (events in time order).
  void Post(uint32_t at, InputEvent event) { events_.emplace_back(at, std::move(event)); }
  // For events that their type alone describes; the other fields keep their defaults.
  void Post(uint32_t at, InputEvent::Type type) {
    InputEvent event;
    event.type = type;
    Post(at, event);
  }

  ManualClock& fake_clock() { return clock_; }
  Screen screen;
  std::vector<int> waits;
  int polls() const { return socket_.polls; }

 private:
  ManualClock clock_;
  Socket socket_;
  Silent silent_;
  // Only the front entry is looked at, so an event posted out of order would wait behind a later
  // one.
  std::deque<std::pair<uint32_t, InputEvent>> events_;
};

}  // namespace vh::test
