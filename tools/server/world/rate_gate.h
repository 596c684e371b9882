#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/clock.h"

namespace vh::server {

// A token bucket: bursts of up to `burst` requests, `per_second` on the long run. Requests that
// reach every other player (steps, strikes, chat) go through one, so that one client cannot
// flood everybody's queues until they are dropped.
class RateGate {
 public:
  RateGate(int burst, int per_second)
      : burst_(burst * kUnit), per_second_(per_second), tokens_(burst * kUnit) {}

  // Whether a request may pass now; it takes a token when it does.
  bool Take(uint32_t now) {
    if (started_) {
      const int64_t ms = std::max<int32_t>(Elapsed(now, last_), 0);
      tokens_ = std::min<int64_t>(burst_, tokens_ + ms * per_second_);
    }
    started_ = true;
    last_ = now;
    if (tokens_ < kUnit) return false;
    tokens_ -= kUnit;
    return true;
  }

 private:
  static constexpr int64_t kUnit = 1000;  // one token, in thousandths (ms x per second)
  int64_t burst_;
  int64_t per_second_;
  int64_t tokens_;
  uint32_t last_ = 0;
  bool started_ = false;
};

}  // namespace vh::server
