#pragma once
#include "net/com_data.h"
#include "protocol/message_types.h"
#include "protocol/out_message.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vh {

inline constexpr int kBagSlots = 24;
inline constexpr int kWearPlaces = 6;
inline constexpr int kStorageSlots = 12;
// A bag slot keeps the last message 23 for it whole, from the type byte on.
inline constexpr size_t kBagRecordSize = 4101;
inline constexpr const char* kLifeDrug = "LIFE DRUG";
inline constexpr const char* kMagicDrug = "MAGIC DRUG";

// The name in an item's or spell's description word string: its head before the first comma.
std::string ItemName(std::span<const uint8_t> description);

using BagRecord = std::array<uint8_t, kBagRecordSize>;

// Fill colours of the equipment places by colour class 0..3: black, blue, green, red.
inline constexpr std::array<uint16_t, 4> kWearFillColors = {0x0000, 0x001F, 0x03E0, 0x7C00};

// An equipment place or a storage slot as its label shows it: the hint (the item's name), the
// icon of the item library when has_image, the fill colour (equipment only).
struct ItemLabelState {
  std::string hint;
  bool has_image = false;
  uint16_t icon = 0;
  uint16_t fill = 0;
};

// The part of the panel a message changed, so that the panel repaints only that label.
struct InventoryChange {
  enum class Area : uint8_t { kNone, kBag, kWear, kStorage };
  Area area = Area::kNone;
  int index = -1;
};

// What the inventory panel knows, without its controls: the 24 bag records, the six equipment
// places, the 12 storage slots and the pointer state the menus act on. The server owns all of
// it: messages change it, the player's actions only produce requests.
class InventoryState {
 public:
  InventoryState();

  // Messages 21 to 24, 49 and 50; anything else, or an index out of range, changes nothing.
  InventoryChange ProcessMessage(const TComData& message);

  const BagRecord& Record(int slot) const { return bag_[static_cast<size_t>(slot)]; }
  // Offset 2 of the record.
  uint16_t BagIcon(int slot) const;
  // Offset 4 of the record.
  uint8_t UseKind(int slot) const;
  // The item's name: the description's head before its first comma.
  const std::string& BagHint(int slot) const { return bag_hint_[static_cast<size_t>(slot)]; }
  // The first character of the description is not zero; false outside 0..23.
  bool SlotOccupied(int slot) const;
  const ItemLabelState& Wear(int index) const { return wear_[static_cast<size_t>(index)]; }
  const ItemLabelState& Storage(int index) const { return storage_[static_cast<size_t>(index)]; }

  // The use request of the slot's item by its use kind (29, 30 or 34), or none (kind 0, an
  // empty slot, kind 12 and above, or a slot outside 0..23).
  std::optional<OutMessage> UseRequest(int slot) const;
  // The highest bag slot whose name holds the text, -1 when none does.
  int FindByName(std::string_view text) const;

  // Pointer state: the bag slot, equipment place and storage slot under the pointer (-1 none).
  int SelectedSlot = -1;
  int HoveredWear = -1;
  int HoveredStorage = -1;
  void ResetHover() { SelectedSlot = HoveredWear = HoveredStorage = -1; }

  // The menu requests. Bag entries act on SelectedSlot and need it occupied (Use needs only
  // its use kind); equipment entries on HoveredWear, except "Fix Item", which carries no
  // index; "Find" on HoveredStorage.
  std::optional<OutMessage> BagUse() const;
  std::optional<OutMessage> BagDrop() const { return BagRequest(OutType::kDropItem); }
  std::optional<OutMessage> BagSell() const { return BagRequest(OutType::kSellItem); }
  std::optional<OutMessage> BagEntrust() const { return BagRequest(OutType::kEntrustItem); }
  std::optional<OutMessage> BagIdentify() const { return BagRequest(OutType::kIdentifyItem); }
  std::optional<OutMessage> BagFix() const { return BagRequest(OutType::kRepairItem); }
  std::optional<OutMessage> WearTakeOff() const;
  std::optional<OutMessage> WearIdentify() const;
  static OutMessage WearFixAll();
  std::optional<OutMessage> StorageFind() const;

 private:
  std::optional<OutMessage> BagRequest(OutType type) const;
  InventoryChange FillWear(int index, std::string name, uint8_t colour_class, uint16_t icon);

  std::array<BagRecord, kBagSlots> bag_{};
  std::array<std::string, kBagSlots> bag_hint_;
  std::array<ItemLabelState, kWearPlaces> wear_;
  std::array<ItemLabelState, kStorageSlots> storage_;
};

}  // namespace vh
