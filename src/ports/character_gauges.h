#pragma once
#include <cstdint>

namespace vh {

// The character's current and maximum life and mana, kept by the attributes panel and read by
// the bottom panel's two gauges (a gauge is filled from the bottom to height * current /
// maximum). All four are 1 until the server's first figures arrive; a maximum of 0 can come
// from the server, and a gauge then fills nothing.
class CharacterGauges {
 public:
  virtual ~CharacterGauges() = default;
  virtual int32_t Life() const { return 1; }
  virtual int32_t MaxLife() const { return 1; }
  virtual int32_t Mana() const { return 1; }
  virtual int32_t MaxMana() const { return 1; }
};

using NullCharacterGauges = CharacterGauges;

}  // namespace vh
