#include "ui/panels/spell_slots.h"

#include "protocol/message_reader.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"
#include "protocol/panel_messages.h"
#include "protocol/wire_io.h"
#include "ui/panels/inventory_state.h"

#include <algorithm>
#include <span>

namespace vh {

namespace {

constexpr size_t kDescriptionAt = 8;

}  // namespace

int SpellSlots::ProcessMessage(const TComData& message) {
  const MessageReader r(message);
  switch (static_cast<InType>(r.Type())) {
    case InType::kSpellSlotFilled: {
      const int slot = Decode<SpellSlotMessage>(message).Slot;
      if (!InRange(slot)) return -1;
      // The record is emptied first, so that a shorter message leaves nothing of the last one.
      SpellRecordBytes& record = records_[static_cast<size_t>(slot)];
      record.fill(0);
      const std::span<const uint8_t> bytes = r.Bytes();
      std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
      hints_[static_cast<size_t>(slot)] =
          ItemName(std::span<const uint8_t>(record).subspan(kDescriptionAt)) + ":" +
          std::to_string(Number(slot));
      return slot;
    }
    case InType::kSpellSlotEmptied: {
      const int slot = Decode<SlotEmptiedMessage>(message).Slot;
      if (!InRange(slot)) return -1;
      records_[static_cast<size_t>(slot)].fill(0);
      hints_[static_cast<size_t>(slot)].clear();
      return slot;
    }
    default:
      return -1;
  }
}

uint16_t SpellSlots::Icon(int slot) const {
  const SpellRecordBytes& r = Record(slot);
  return static_cast<uint16_t>(r[4] | (r[5] << 8));
}

std::optional<OutMessage> SpellSlots::DeleteRequest() const {
  if (!InRange(HoveredSpell)) return std::nullopt;
  return outbound::DeleteSpell(static_cast<uint16_t>(HoveredSpell));
}

OutMessage SpellSlots::MoveRequest(int from, int to) {
  return outbound::MoveSpell(static_cast<uint16_t>(from), static_cast<uint16_t>(to));
}

}  // namespace vh
