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

}  // namespace vh
