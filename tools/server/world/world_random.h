#pragma once
#include <cstdint>

namespace vh::server {

// Deterministic pseudo-random numbers (xorshift), so that a seed replays the same world.
class WorldRandom {
 public:
  explicit WorldRandom(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  // 0 .. range-1; 0 when range is 0.
  uint32_t Next(uint32_t range) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return range == 0 ? 0 : state_ % range;
  }
  // low .. high, both included.
  int Between(int low, int high) {
    return low + static_cast<int>(Next(static_cast<uint32_t>(high - low + 1)));
  }
  // A time from now, low .. high milliseconds later.
  uint32_t After(uint32_t now, int low, int high) {
    return now + static_cast<uint32_t>(Between(low, high));
  }

 private:
  uint32_t state_;
};

}  // namespace vh::server
