#pragma once
#include "platform/clock.h"

namespace vh::test {

// A clock that moves only when told.
class ManualClock : public Clock {
 public:
  explicit ManualClock(uint32_t start = 0) : now_(start) {}
  uint32_t Now() override { return now_; }
  void Advance(uint32_t ms) { now_ += ms; }
  void Set(uint32_t now) { now_ = now; }

 private:
  uint32_t now_;
};

}  // namespace vh::test
