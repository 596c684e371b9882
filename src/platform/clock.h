#pragma once
#include <cstdint>

namespace vh {

// The system's 32-bit millisecond counter. It wraps; callers compare times by signed 32-bit
// differences (see Elapsed), never by plain comparison.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t Now() = 0;
};

// Signed difference a - b of two counter readings, correct across the wrap.
inline int32_t Elapsed(uint32_t a, uint32_t b) {
  return static_cast<int32_t>(a - b);
}

// A seedable source of pseudo-random numbers.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(uint32_t seed) = 0;
  // A value in 0 .. range-1; 0 when range is 0.
  virtual uint32_t Next(uint32_t range) = 0;
};

}  // namespace vh
