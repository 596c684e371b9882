#include "ui/panels/inventory_state.h"

#include "protocol/message_reader.h"
#include "protocol/message_text.h"
#include "protocol/outbound.h"
#include "protocol/panel_messages.h"
#include "protocol/wire_io.h"
#include "protocol/word_string.h"

#include <algorithm>
#include <span>

namespace vh {

namespace {

// Offsets in the bag record (a message 23).
constexpr size_t kIconAt = 2;
constexpr size_t kUseKindAt = 4;
constexpr size_t kFirstCharacterAt = 7;

bool InRange(int index, int count) {
  return index >= 0 && index < count;
}

}  // namespace

// Keeps the part before the comma: "Sword,+3" gives Sword.
std::string ItemName(std::span<const uint8_t> description) {
  return SplitAt(ReadWordString(description), ',').head;
}

InventoryState::InventoryState() = default;

InventoryChange InventoryState::ProcessMessage(const TComData& message) {
  const MessageReader r(message);
  using Area = InventoryChange::Area;
  switch (static_cast<InType>(r.Type())) {
    case InType::kEquipmentFilled: {
      const auto m = Decode<EquipmentFilledMessage>(message);
      return FillWear(m.Place, m.Name, m.ColourClass, m.Icon);
    }
    case InType::kEquipmentEmptied:
      return FillWear(Decode<SlotEmptiedMessage>(message).Slot, {}, 0, 0);
    case InType::kBagSlotFilled: {
      const auto m = Decode<BagSlotMessage>(message);
      const int slot = m.Slot;
      if (!InRange(slot, kBagSlots)) return {};
      // The message itself becomes the slot's record; it is emptied first, so that a shorter
      // message leaves nothing of the last one.
      BagRecord& record = bag_[static_cast<size_t>(slot)];
      record.fill(0);
      const std::span<const uint8_t> bytes = r.Bytes();
      std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
      bag_hint_[static_cast<size_t>(slot)] = SplitAt(m.Description, ',').head;
      return {Area::kBag, slot};
    }
    case InType::kBagSlotEmptied: {
      const int slot = Decode<SlotEmptiedMessage>(message).Slot;
      if (!InRange(slot, kBagSlots)) return {};
      bag_[static_cast<size_t>(slot)].fill(0);
      bag_hint_[static_cast<size_t>(slot)].clear();
      return {Area::kBag, slot};
    }
    case InType::kStorageSlotFilled: {
      const auto m = Decode<StorageSlotMessage>(message);
      const int slot = m.Slot;
      if (!InRange(slot, kStorageSlots)) return {};
      ItemLabelState& s = storage_[static_cast<size_t>(slot)];
      s.hint = SplitAt(m.Description, ',').head;
      s.icon = m.Icon;
      s.has_image = s.icon != 0;
      return {Area::kStorage, slot};
    }
    case InType::kStorageSlotEmptied: {
      const int slot = Decode<StorageSlotEmptiedMessage>(message).Slot;
      if (!InRange(slot, kStorageSlots)) return {};
      ItemLabelState& s = storage_[static_cast<size_t>(slot)];
      s.hint.clear();
      s.icon = 0;
      s.has_image = false;
      return {Area::kStorage, slot};
    }
    default:
      return {};
  }
}

InventoryChange InventoryState::FillWear(int index, std::string name, uint8_t colour_class,
                                         uint16_t icon) {
  if (!InRange(index, kWearPlaces)) return {};
  ItemLabelState& place = wear_[static_cast<size_t>(index)];
  place.hint = std::move(name);
  place.icon = icon;
  place.has_image = icon != 0;
  // With icon 0 the class is not looked at. With icon 12 and class 0 the fill is entry 0 as well,
  // but has_image is true.
  if (icon == 0) {
    place.fill = kWearFillColors[0];
  } else if (colour_class < kWearFillColors.size()) {
    // Other classes leave the fill as it was.
    place.fill = kWearFillColors[colour_class];
  }
  return {InventoryChange::Area::kWear, index};
}

uint16_t InventoryState::BagIcon(int slot) const {
  const BagRecord& r = Record(slot);
  // Low byte first: the bytes 0x34, 0x12 give 0x1234.
  return static_cast<uint16_t>(r[kIconAt] | (r[kIconAt + 1] << 8));
}

uint8_t InventoryState::UseKind(int slot) const {
  return Record(slot)[kUseKindAt];
}

bool InventoryState::SlotOccupied(int slot) const {
  // The range test comes first because Record must not be reached with a bad index.
  return InRange(slot, kBagSlots) && Record(slot)[kFirstCharacterAt] != 0;
}

// The kind byte picks the request: kind 5 gives UseItemKind3, kind 10 gives UseItemKind2. An
// emptied slot has kind 0 and gives none, so BagUse needs no SlotOccupied test.
std::optional<OutMessage> InventoryState::UseRequest(int slot) const {
  if (!InRange(slot, kBagSlots)) return std::nullopt;
  const auto index = static_cast<uint16_t>(slot);
  switch (UseKind(slot)) {
    case 1:
      return outbound::UseItemKind1(index);
    case 2:
    case 9:
    case 10:
    case 11:
      return outbound::UseItemKind2(index);
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      return outbound::UseItemKind3(index);
    default:
      return std::nullopt;
  }
}

// Searches from the last slot down, so the highest matching slot wins. Any part of the hint may
// match, in exact letter case; -1 means no match.
int InventoryState::FindByName(std::string_view text) const {
  for (int slot = kBagSlots - 1; slot >= 0; --slot) {
    if (BagHint(slot).find(text) != std::string::npos) return slot;
  }
  return -1;
}

std::optional<OutMessage> InventoryState::BagUse() const {
  return UseRequest(SelectedSlot);
}

// Serves the requests that carry just a type and a slot number; an empty or out-of-range selection
// gives none.
std::optional<OutMessage> InventoryState::BagRequest(OutType type) const {
  if (!SlotOccupied(SelectedSlot)) return std::nullopt;
  return outbound::Indexed(type, static_cast<uint16_t>(SelectedSlot));
}

std::optional<OutMessage> InventoryState::WearTakeOff() const {
  // An index outside the wear places, such as -1, gives no request.
  if (!InRange(HoveredWear, kWearPlaces)) return std::nullopt;
  return outbound::TakeOff(static_cast<uint16_t>(HoveredWear));
}

std::optional<OutMessage> InventoryState::WearIdentify() const {
  if (!InRange(HoveredWear, kWearPlaces)) return std::nullopt;
  return outbound::IdentifyEquipped(static_cast<uint16_t>(HoveredWear));
}

OutMessage InventoryState::WearFixAll() {
  return outbound::RepairAll();
}

std::optional<OutMessage> InventoryState::StorageFind() const {
  if (!InRange(HoveredStorage, kStorageSlots)) return std::nullopt;
  return outbound::TakeBackStored(static_cast<uint16_t>(HoveredStorage));
}

}  // namespace vh
