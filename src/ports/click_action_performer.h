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

// The pending action as the main tick and the dispatcher take it when the part that performs it
// (the game view's input, which acts on the main window) is made after the main window: the relay
// is made first and passes each step and request on once the performer is there.
class ClickActionRelay : public ClickActionPerformer {
 public:
  // The performer must outlive the relay's use; null stops passing steps on.
  void RelayTo(ClickActionPerformer* performer) { performer_ = performer; }
  void PerformClickAction() override {
    if (performer_ != nullptr) performer_->PerformClickAction();
  }
  void CancelClickAction() override {
    if (performer_ != nullptr) performer_->CancelClickAction();
  }
  void WalkTo(uint16_t x, uint16_t y) override {
    if (performer_ != nullptr) performer_->WalkTo(x, y);
  }
  bool Walking() const override { return performer_ != nullptr && performer_->Walking(); }

 private:
  ClickActionPerformer* performer_ = nullptr;
};

}  // namespace vh
