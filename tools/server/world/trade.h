#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "server/world/belongings.h"
#include "server/world/residents.h"
#include "server/world/world_part.h"

namespace vh::server {

// Talking to the residents and what the guides offer: the merchant's wares to buy, selling to
// him, and the villager's menu (healing, the town's history, the way to the well, the road to
// the other world). A menu counts only while it is open and its guide within reach.
class Trade : private WorldPart {
 public:
  Trade(const WorldScene& scene, Residents& residents, Belongings& belongings)
      : WorldPart(scene), residents_(residents), belongings_(belongings) {}

  void OnTalk(Player& player, std::span<const uint8_t> message, uint32_t now);
  void OnMenuChoice(Player& player, std::span<const uint8_t> message, uint32_t now);
  void OnSell(Player& player, std::span<const uint8_t> message);

 private:
  void OpenMenu(Player& player, const Inhabitant& npc, uint32_t now);
  void Buy(Player& player, size_t ware);
  bool NearMerchant(const Player& player) const;

  Residents& residents_;
  Belongings& belongings_;
};

}  // namespace vh::server
