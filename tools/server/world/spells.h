#pragma once
#include <cstdint>
#include <string_view>

namespace vh::server {

// Effect numbers of the data set's "e" libraries that the spells show.
inline constexpr uint8_t kHealBurst = 3, kFireBolt = 4, kIceShard = 8, kLightning = 9;

// How a spell is aimed: what the spell book tells the client, and so which request casts it.
enum class SpellTarget : uint8_t {
  kCell = 2,     // 27: at a cell
  kLine = 3,     // 24: along a line at a character
  kNone = 4,     // 25: no target (on the caster)
  kPointer = 5,  // 61: at the object under the pointer
};

// One spell of the player's spell book: what the casting sends and what it shows.
struct Spell {
  SpellTarget target;
  uint16_t icon;
  std::string_view description;
  uint8_t flight;  // effect of the missile, 0 for none
  uint8_t effect;  // one-shot effect on the target, 0 for none
  int32_t mana;    // what a cast costs
  int32_t power;   // damage to a monster, or life healed; the caster's magic adds to it
  uint8_t range;   // how far it reaches, in cells (either axis); 0 for a spell on the caster
};

// The request that casts a spell of the target kind (27, 24, 25 or 61).
uint8_t CastRequestFor(SpellTarget target);

// The spell with the number a spell book slot holds (1-based), nullptr for none.
const Spell* FindSpell(uint8_t number);

}  // namespace vh::server
