#pragma once
#include <cstdint>
#include <functional>

namespace vh {

class TimerQueue;

// A timer that fires on the main loop every `interval` milliseconds while enabled. A timer
// with interval 0 never fires. Enabling a timer that already runs does not restart its count;
// changing the interval of a running timer does. A tick that comes late is not made up: the
// timer fires once and is next due one interval after that moment.
class Timer {
 public:
  explicit Timer(TimerQueue& queue, uint32_t interval_ms = 1000, bool enabled = false);
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  uint32_t interval() const { return interval_; }
  void SetInterval(uint32_t interval_ms);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled with a non-zero interval.
  bool running() const { return enabled_ && interval_ > 0 && queue_ != nullptr; }
  // Clock reading at which it fires next (meaningful while running).
  uint32_t due() const { return due_; }

  // What the timer does; runs the handler.
  virtual void OnTimer();
  std::function<void()> on_timer;

 private:
  friend class TimerQueue;
  void Restart();

  TimerQueue* queue_;
  uint32_t interval_;
  bool enabled_;
  uint32_t due_ = 0;
};

}  // namespace vh
