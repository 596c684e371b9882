#pragma once
#include "ports/message_panel.h"

#include <cstdint>

namespace vh {

// What casting reads of a spell slot's record: byte 2 (target kind) and byte 3 (the number
// shown after the name; 0 = not castable).
struct SpellCastInfo {
  uint8_t TargetKind = 0;
  uint8_t Number = 0;
};

// The spell book: a message panel with the selected spell (-1 = none).
class SpellBookPanel : public MessagePanel {
 public:
  virtual void SetCurrentSpell(int slot) = 0;
  // The player's input: the keys 1 to 8, casting, Shift for dragging, the key M.
  virtual int CurrentSpell() const { return -1; }
  // CurrentSpell = slot, and the bottom panel's current-spell picture shows the slot's image.
  virtual void SelectSpell(int slot) { SetCurrentSpell(slot); }
  // Zero for an empty slot or one outside 0..39.
  virtual SpellCastInfo SpellRecord(int /*slot*/) const { return {}; }
  virtual void ToggleSpellBook() { Visible() ? Hide() : Show(); }
  // Automatic dragging of the slots on or off.
  virtual void SetDragEnabled(bool /*on*/) {}
};

// An empty spell book that remembers only whether it is shown.
class NullSpellBookPanel : public NullMessagePanelOf<SpellBookPanel> {
 public:
  void SetCurrentSpell(int) override {}
};

}  // namespace vh
