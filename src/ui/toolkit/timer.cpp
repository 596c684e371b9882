/*
 * Keeps a timer registered with its queue and recomputes its due time when it is enabled or its
 * interval changes; the queue reads that time and calls OnTimer.
 */
#include "ui/toolkit/timer.h"

#include "ui/toolkit/timer_queue.h"

#include <algorithm>

namespace vh {

namespace {
// Times are compared by signed 32-bit differences, so no interval may reach half the range.
constexpr uint32_t kMaxInterval = 0x7FFFFFFF;
}  // namespace

Timer::Timer(TimerQueue& queue, uint32_t interval_ms, bool enabled)
    : queue_(&queue), interval_(std::min(interval_ms, kMaxInterval)), enabled_(enabled) {
  queue.Add(*this);
  if (enabled_) Restart();
}

Timer::~Timer() {
  // The queue's destructor nulls queue_, so either of the two may be destroyed first.
  if (queue_ != nullptr) queue_->Remove(*this);
}

void Timer::SetInterval(uint32_t interval_ms) {
  interval_ms = std::min(interval_ms, kMaxInterval);
  if (interval_ == interval_ms) return;
  interval_ = interval_ms;
  if (enabled_) Restart();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled_) Restart();
}

void Timer::Restart() {
  // The unsigned sum may wrap past zero; the queue's signed differences still order it correctly.
  if (queue_ != nullptr) due_ = queue_->clock().Now() + interval_;
}

void Timer::OnTimer() {
  if (on_timer) on_timer();
}

}  // namespace vh
