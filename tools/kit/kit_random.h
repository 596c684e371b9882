#pragma once
#include <cstdint>
#include <string_view>

namespace vh::kit {

// The generator's random numbers: a fixed-seed SplitMix64 stream, seeded per generator from
// its name so that adding a generator does not change what the others make.
class KitRandom {
 public:
  explicit KitRandom(std::string_view name) {
    state_ = 0x5641524E484F4C54ull;  // fixed seed
    for (char c : name) state_ = (state_ ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
  }
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1 (0 when n <= 0).
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // lo .. hi inclusive.
  int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // 0.0 .. 1.0 (exclusive).
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

 private:
  uint64_t state_;
};

}  // namespace vh::kit
