#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "server/world/belongings.h"
#include "server/world/items.h"
#include "server/world/residents.h"
#include "server/world/world_part.h"

namespace vh::server {

// Fighting: the players' strikes and casts, monsters with life that strike back, die, drop
// what they carry and come back; players who are hurt, faint, gain experience and levels;
// life and mana that come back slowly. A missile's blow lands when the missile arrives.
class Combat : private WorldPart {
 public:
  Combat(const WorldScene& scene, Residents& residents, Belongings& belongings, Items& items)
      : WorldPart(scene), residents_(residents), belongings_(belongings), items_(items) {}

  void OnStrike(Player& player, std::span<const uint8_t> message, uint32_t now);
  void OnCast(Player& player, std::span<const uint8_t> message, uint32_t now);
  // A monster whose turn it is: it strikes the player it fights, or comes back to life.
  void MonsterAct(Inhabitant& monster, uint32_t now);
  // Life and mana come back a little now and then.
  void Rest(Player& player, uint32_t now);
  // The blows of missiles that have arrived.
  void LandHits(uint32_t now);
  // The player has left: its missiles hit nothing.
  void Forget(uint32_t conn);
  void Consider(Soonest& soonest) const;

 private:
  // A missile on its way to a monster.
  struct PendingHit {
    uint32_t at;
    uint32_t conn;  // the caster
    uint32_t target;
    int32_t damage;
  };

  void StrikeMonster(Player& player, Inhabitant& monster, int32_t damage, uint32_t now);
  void Hurt(Player& player, int32_t damage, uint32_t now);
  void GainExperience(Player& player, int32_t amount);

  Residents& residents_;
  Belongings& belongings_;
  Items& items_;
  std::vector<PendingHit> hits_;
};

}  // namespace vh::server
