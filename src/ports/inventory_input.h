#pragma once

namespace vh {

// The inventory as the player's input uses it (the keys I, B, the grave accent, Shift for
// dragging, and drops of bag items on the game view). Every operation does nothing by default,
// so the interface itself is its do-nothing stand-in.
class InventoryInput {
 public:
  virtual ~InventoryInput() = default;
  virtual void ToggleInventory() {}
  virtual void ToggleStorage() {}
  virtual void UseLifeDrug() {}
  virtual void UseMagicDrug() {}
  virtual void SetDragEnabled(bool /*on*/) {}
  // The bag slot under the pointer, -1 when none.
  virtual int SelectedSlot() const { return -1; }
  virtual bool SlotOccupied(int /*slot*/) const { return false; }
};

using NullInventoryInput = InventoryInput;

}  // namespace vh
