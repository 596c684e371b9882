/*
 * Simulates waiting by moving the fake clock instead of sleeping.
 */
#include "platform/fake/fake_platform.h"

namespace vh {

bool FakePlatform::WaitEvent(InputEvent& event, int timeout_ms) {
  waits_.push_back(timeout_ms);
  const uint32_t now = fake_clock.Now();
  const uint32_t until = now + static_cast<uint32_t>(timeout_ms > 0 ? timeout_ms : 0);
  // With the clock at 1000 and a timeout of 50, an event at 1030 sets the clock to 1030; one at
  // 1060 stays queued and the clock goes to 1050.
  if (!events_.empty() && Elapsed(events_.front().at, until) <= 0) {
    if (Elapsed(events_.front().at, now) > 0) {
      waited_ms_ += static_cast<uint64_t>(Elapsed(events_.front().at, now));
      fake_clock.Set(events_.front().at);
    }
    event = std::move(events_.front().event);
    events_.pop_front();
    return true;
  }
  if (timeout_ms > 0) {
    fake_clock.Advance(static_cast<uint32_t>(timeout_ms));
    waited_ms_ += static_cast<uint64_t>(timeout_ms);
  }
  return false;
}

}  // namespace vh
