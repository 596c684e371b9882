#pragma once
#include "net/com_data.h"
#include "protocol/out_message.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vh {

inline constexpr int kSpellSlots = 40;
// A spell slot keeps the last message 25 for it whole, from the type byte on.
inline constexpr size_t kSpellRecordSize = 4104;

using SpellRecordBytes = std::array<uint8_t, kSpellRecordSize>;

// What the spell book knows, without its controls: the 40 spell records with their hints, the
// slot under the pointer and the spell chosen for casting.
class SpellSlots {
 public:
  // Messages 25 and 26: the slot they changed, -1 when nothing changed.
  int ProcessMessage(const TComData& message);

  const SpellRecordBytes& Record(int slot) const { return records_[static_cast<size_t>(slot)]; }
  // Offset 2 (target kind), 3 (the number shown after the name) and 4 (icon) of the record.
  uint8_t TargetKind(int slot) const { return Record(slot)[2]; }
  uint8_t Number(int slot) const { return Record(slot)[3]; }
  uint16_t Icon(int slot) const;
  // "name:number"; empty for an emptied slot.
  const std::string& Hint(int slot) const { return hints_[static_cast<size_t>(slot)]; }

  static bool InRange(int slot) { return slot >= 0 && slot < kSpellSlots; }

  // "Delete" on the hovered slot (73), none when no slot is hovered.
  std::optional<OutMessage> DeleteRequest() const;
  // A spell dropped from one slot onto another (38).
  static OutMessage MoveRequest(int from, int to);

  int HoveredSpell = -1;
  int CurrentSpell = -1;

 private:
  std::array<SpellRecordBytes, kSpellSlots> records_{};
  std::array<std::string, kSpellSlots> hints_;
};

}  // namespace vh
