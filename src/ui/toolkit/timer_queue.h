#pragma once
#include "platform/clock.h"

#include <cstdint>
#include <vector>

namespace vh {

class Timer;

// The timers of the main loop, driven by the clock. The loop asks NextDue how long it may
// sleep and calls FireDue when it wakes.
class TimerQueue {
 public:
  explicit TimerQueue(Clock& clock);
  ~TimerQueue();
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  Clock& clock() const { return clock_; }

  static constexpr int kNothingDue = -1;
  // Milliseconds until the earliest running timer is due (0 when one is due or late), or
  // kNothingDue when no timer runs.
  int NextDue() const;
  // Fires every timer that is due now, earliest due first (timers due at the same moment in
  // the order they were made), each at most once. A timer enabled or restarted by a handler
  // counts from now and so waits for a later call. Returns how many fired.
  int FireDue();

 private:
  friend class Timer;
  void Add(Timer& timer);
  void Remove(Timer& timer);

  Clock& clock_;
  std::vector<Timer*> timers_;
};

}  // namespace vh
