#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/clock.h"

namespace vh::server {

// A token bucket kept as credit in milliseconds: every millisecond adds one, a request costs
// interval_ms, and the credit holds at most burst requests' worth. So bursts of up to `burst`
// requests pass, and one per interval on the long run. A request that is refused takes nothing.
class RateGate {
 public:
  // Bursts of `burst`, `per_second` on the long run (1..1000).
  RateGate(int burst, int per_second) : RateGate(Every(burst, 1000 / per_second)) {}

  // Bursts of `burst`, one request per interval_ms on the long run.
  static constexpr RateGate Every(int burst, int interval_ms) {
    return RateGate(Credit{static_cast<int64_t>(burst) * interval_ms, interval_ms});
  }

  // Whether a request may pass now; it takes its cost when it does.
  bool Take(uint32_t now) {
    if (started_) {
      const int64_t ms = std::max<int32_t>(Elapsed(now, last_), 0);
      credit_ = std::min(capacity_, credit_ + ms);
    }
    started_ = true;
    last_ = now;
    if (credit_ < cost_) return false;
    credit_ -= cost_;
    return true;
  }

 private:
  struct Credit {
    int64_t capacity, cost;
  };
  constexpr explicit RateGate(Credit c)
      : capacity_(c.capacity), cost_(c.cost), credit_(c.capacity) {}

  int64_t capacity_;
  int64_t cost_;
  int64_t credit_;
  uint32_t last_ = 0;
  bool started_ = false;
};

}  // namespace vh::server
