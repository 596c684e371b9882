#pragma once
#include <cstdint>

namespace vh {

// The pending mouse action (ClickAction of the main window) as the main tick and the
// dispatcher see it; the player's input owns it and advances it one step a tick.
class ClickActionPerformer {
 public:
  virtual ~ClickActionPerformer() = default;
  virtual void PerformClickAction() = 0;
  // Drops the pending action (a map change, the server placing the character).
  virtual void CancelClickAction() {}
  // Walks to the cell (a due walk order of the server).
  virtual void WalkTo(uint16_t /*x*/, uint16_t /*y*/) {}
  // The pending action is a plain walk.
  virtual bool Walking() const { return false; }
};

// Never acts.
class NullClickActionPerformer : public ClickActionPerformer {
 public:
  void PerformClickAction() override {}
};

}  // namespace vh
