#include "server/world/spells.h"

#include <iterator>

#include "protocol/message_types.h"

namespace vh::server {

namespace {

constexpr Spell kSpells[] = {
    {SpellTarget::kLine, 1, "Fire bolt,a bolt of flame flung along a line (4 mana)", kFireBolt, 0,
     4, 8, 7},
    {SpellTarget::kCell, 2, "Ice shard,a shard of ice thrown at a place (5 mana)", kIceShard, 0, 5,
     7, 7},
    {SpellTarget::kNone, 3, "Heal,green light that closes wounds (6 mana)", 0, kHealBurst, 6, 20,
     0},
    {SpellTarget::kPointer, 4, "Lightning,a bolt from the sky on a foe (8 mana)", 0, kLightning, 8,
     14, 6},
};

}  // namespace

const Spell* FindSpell(uint8_t number) {
  if (number == 0 || number > std::size(kSpells)) return nullptr;
  return &kSpells[number - 1];
}

uint8_t CastRequestFor(SpellTarget target) {
  switch (target) {
    case SpellTarget::kCell:
      return Code(OutType::kCastAtCell);
    case SpellTarget::kLine:
      return Code(OutType::kCastAtCharacter);
    case SpellTarget::kNone:
      return Code(OutType::kCastUntargeted);
    case SpellTarget::kPointer:
      return Code(OutType::kCastAtPointer);
  }
  return 0;
}

}  // namespace vh::server
