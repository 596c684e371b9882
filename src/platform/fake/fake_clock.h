#pragma once
#include "platform/clock.h"

#include <cstdint>

namespace vh {

// A millisecond counter that moves only when the test moves it. It wraps like the real one.
class FakeClock : public Clock {
 public:
  explicit FakeClock(uint32_t start = 0) : now_(start) {}
  uint32_t Now() override { return now_; }
  void Set(uint32_t ms) { now_ = ms; }
  void Advance(uint32_t ms) { now_ += ms; }

 private:
  uint32_t now_;
};

}  // namespace vh
