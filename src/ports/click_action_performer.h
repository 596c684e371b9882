#pragma once

namespace vh {

// One step of the pending mouse action (ClickAction of the main window), once per tick.
class ClickActionPerformer {
 public:
  virtual ~ClickActionPerformer() = default;
  virtual void PerformClickAction() = 0;
};

// Never acts.
class NullClickActionPerformer : public ClickActionPerformer {
 public:
  void PerformClickAction() override {}
};

// The step as the main tick takes it when the part that performs it (the game view's input,
// which acts on the main window) is made after the main window: the relay is made first and
// passes each step on once the performer is there.
class ClickActionRelay : public ClickActionPerformer {
 public:
  // The performer must outlive the relay's use; null stops passing steps on.
  void RelayTo(ClickActionPerformer* performer) { performer_ = performer; }
  void PerformClickAction() override {
    if (performer_ != nullptr) performer_->PerformClickAction();
  }

 private:
  ClickActionPerformer* performer_ = nullptr;
};

}  // namespace vh
