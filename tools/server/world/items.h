#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "server/world/belongings.h"
#include "server/world/residents.h"
#include "server/world/world_part.h"

namespace vh::server {

// Items in use and on the ground: using, wearing and taking off, giving a drug to another
// player, dropping and picking up, the storage, identifying and repairing. Dropped items lie
// on the ground for a while and are cleared away.
class Items : private WorldPart {
 public:
  static constexpr uint32_t kFirstGroundId = 500000;

  Items(const WorldScene& scene, Residents& residents, Belongings& belongings)
      : WorldPart(scene), residents_(residents), belongings_(belongings) {}

  const std::vector<GroundItem>& Ground() const { return ground_; }
  // The ground items, shown to a player who comes in.
  void Introduce(uint32_t conn);
  void DropOnGround(uint16_t x, uint16_t y, const Item& item, uint32_t now);
  // Clears away what has lain long enough.
  void SweepGround(uint32_t now);
  void Consider(Soonest& soonest) const;

  void OnUse(Player& player, std::span<const uint8_t> message);
  // A bag item used on somebody: a drug on another player.
  void OnUseOn(Player& player, std::span<const uint8_t> message);
  void OnTakeOff(Player& player, std::span<const uint8_t> message);
  void OnDrop(Player& player, std::span<const uint8_t> message, uint32_t now);
  void OnPickUp(Player& player, uint32_t now);
  void OnEntrust(Player& player, std::span<const uint8_t> message);
  void OnFind(Player& player, std::span<const uint8_t> message);
  void OnIdentify(Player& player, std::span<const uint8_t> message, bool equipped);
  void OnRepair(Player& player, std::span<const uint8_t> message, bool all);

 private:
  Residents& residents_;
  Belongings& belongings_;
  std::vector<GroundItem> ground_;
  uint32_t next_ground_id_ = kFirstGroundId;
};

}  // namespace vh::server
