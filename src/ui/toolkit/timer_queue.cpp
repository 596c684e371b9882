#include "ui/toolkit/timer_queue.h"

#include "ui/toolkit/timer.h"

#include <algorithm>

namespace vh {

TimerQueue::TimerQueue(Clock& clock) : clock_(clock) {}

TimerQueue::~TimerQueue() {
  for (Timer* timer : timers_) timer->queue_ = nullptr;
}

void TimerQueue::Add(Timer& timer) {
  timers_.push_back(&timer);
}

void TimerQueue::Remove(Timer& timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

int TimerQueue::NextDue() const {
  const uint32_t now = clock_.Now();
  int best = kNothingDue;
  for (const Timer* timer : timers_) {
    if (!timer->running()) continue;
    const int wait = std::max<int32_t>(Elapsed(timer->due_, now), 0);
    if (best == kNothingDue || wait < best) best = wait;
  }
  return best;
}

int TimerQueue::FireDue() {
  const uint32_t now = clock_.Now();
  int fired = 0;
  // Scan afresh for each firing: a handler may create, destroy, enable or disable timers.
  // A fired timer is due again after now, so it cannot be picked twice in this call.
  for (;;) {
    Timer* next = nullptr;
    for (Timer* timer : timers_) {
      if (!timer->running() || Elapsed(now, timer->due_) < 0) continue;
      if (next == nullptr || Elapsed(timer->due_, next->due_) < 0) next = timer;
    }
    if (next == nullptr) return fired;
    next->due_ = now + next->interval_;
    ++fired;
    next->OnTimer();
  }
}

}  // namespace vh
