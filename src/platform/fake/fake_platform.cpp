#include "platform/fake/fake_platform.h"

namespace vh {

bool FakePlatform::WaitEvent(InputEvent& event, int timeout_ms) {
  if (!events_.empty()) {
    event = std::move(events_.front());
    events_.pop_front();
    return true;
  }
  idle_waits_.push_back(timeout_ms);
  if (timeout_ms > 0) {
    fake_clock.Advance(static_cast<uint32_t>(timeout_ms));
    waited_ms_ += static_cast<uint64_t>(timeout_ms);
  }
  return false;
}

}  // namespace vh
