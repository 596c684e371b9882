/*
 * Scripted values are used up first and leave the xorshift state untouched, so the generated
 * sequence resumes where it stopped.
 */
#include "platform/fake/fake_random.h"

namespace vh {

void FakeRandom::Seed(uint32_t seed) {
  // xorshift32 must not start at 0.
  state_ = seed == 0 ? 0x9E3779B9u : seed;
  ++seed_count_;
}

uint32_t FakeRandom::Next(uint32_t range) {
  uint32_t value;
  if (!scripted_.empty()) {
    value = scripted_.front();
    scripted_.pop_front();
  } else {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    value = state_;
  }
  // A range of 0 still consumes a value.
  return range == 0 ? 0 : value % range;
}

}  // namespace vh
