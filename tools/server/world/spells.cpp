#include "server/world/spells.h"

#include <iterator>

namespace vh::server {

namespace {

constexpr Spell kSpells[] = {
    {SpellTarget::kLine, 1, "Fire bolt,a bolt of flame flung along a line (4 mana)", kFireBolt, 0,
     4, 8},
    {SpellTarget::kCell, 2, "Ice shard,a shard of ice thrown at a place (5 mana)", kIceShard, 0, 5,
     7},
    {SpellTarget::kNone, 3, "Heal,green light that closes wounds (6 mana)", 0, kHealBurst, 6, 20},
    {SpellTarget::kPointer, 4, "Lightning,a bolt from the sky on a foe (8 mana)", 0, kLightning, 8,
     14},
};

}  // namespace

const Spell* FindSpell(uint8_t number) {
  if (number == 0 || number > std::size(kSpells)) return nullptr;
  return &kSpells[number - 1];
}

}  // namespace vh::server
