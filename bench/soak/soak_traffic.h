#pragma once
#include <cstdint>
#include <random>

#include "protocol/out_message.h"

namespace vh::soak {

// Random requests of the kinds a player makes: turns, steps, strikes, chat of every length,
// spells, picking up, the notice board. All well-formed; what they ask for may not fit the
// world, and the server answers that too.
class Traffic {
 public:
  explicit Traffic(uint32_t seed) : random_(seed) {}
  OutMessage Next();

 private:
  uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_); }
  std::mt19937 random_;
};

}  // namespace vh::soak
