#pragma once
#include <cstdint>
#include <span>

#include "server/world/world_part.h"

namespace vh::server {

// The slot index of a 3-byte request; -1 when outside 0..count-1.
int SlotOf(std::span<const uint8_t> message, int count);
// The occupied bag slot a request names, or nullptr (slot is set either way, -1 outside).
Item* BagItem(Player& player, std::span<const uint8_t> message, int& slot);

// The character's sheet and belongings as its panels show them: figures, the bag, the
// equipment places, the storage and the spell book, the purse, and the look that goes with
// what is worn. The state is the player's own (its sheet); this part changes it and tells.
class Belongings : private WorldPart {
 public:
  explicit Belongings(const WorldScene& scene) : WorldPart(scene) {}

  void SendSheet(const Player& player);
  void SendFigures(const Player& player);
  void SendBagSlot(const Player& player, int slot);
  void SendEquipment(const Player& player, int place);
  void SendStorageSlot(const Player& player, int slot);
  void SendSpellSlot(const Player& player, int slot);
  // Puts an item into the bag; false when the bag is full.
  bool Give(Player& player, const Item& item);
  void ChangeGold(Player& player, int32_t delta);
  // The character as others see it: the body, drawn with a sword while a weapon is worn.
  Appearance LookOf(const Player& player) const;
  // Shows everybody the look that goes with what the player wears now (message 38).
  void UpdateLook(Player& player);

  void OnMoveItem(Player& player, std::span<const uint8_t> message);
  void OnMoveSpell(Player& player, std::span<const uint8_t> message);
  void OnDeleteSpell(Player& player, std::span<const uint8_t> message);
  void OnRaise(Player& player, uint8_t type);
};

}  // namespace vh::server
