#pragma once
#include "platform/clock.h"

#include <cstdint>
#include <random>

namespace vh {

// The machine's monotonic clock as a 32-bit millisecond counter (it wraps after 49.7 days,
// which callers handle through Elapsed).
class SystemClock : public Clock {
 public:
  uint32_t Now() override;
};

// Pseudo-random numbers from a seedable generator.
class SystemRandom : public RandomSource {
 public:
  void Seed(uint32_t seed) override { engine_.seed(seed); }
  uint32_t Next(uint32_t range) override {
    if (range == 0) return 0;
    return std::uniform_int_distribution<uint32_t>(0, range - 1)(engine_);
  }

 private:
  std::mt19937 engine_{std::random_device{}()};
};

}  // namespace vh
