#pragma once
#include "platform/clock.h"

#include <cstdint>
#include <deque>

namespace vh {

// Deterministic random source: the same seed gives the same sequence on every machine.
// A test may also script the next raw values with Push; Next(range) then returns value % range.
class FakeRandom : public RandomSource {
 public:
  explicit FakeRandom(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed) override;
  uint32_t Next(uint32_t range) override;

  void Push(uint32_t value) { scripted_.push_back(value); }
  int seed_count() const { return seed_count_; }

 private:
  uint32_t state_ = 1;
  int seed_count_ = 0;
  std::deque<uint32_t> scripted_;
};

}  // namespace vh
