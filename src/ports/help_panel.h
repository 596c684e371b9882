#pragma once

namespace vh {

// The help panel (help page and chat history).
class HelpPanel {
 public:
  virtual ~HelpPanel() = default;
  virtual bool Visible() const = 0;
  virtual void Hide() = 0;
  // The keys F1 and F5: show that page, or hide the panel when it is visible.
  virtual void ToggleHelp() {}
  virtual void ToggleChatHistory() {}
};

// A help panel that is never shown.
class NullHelpPanel : public HelpPanel {
 public:
  bool Visible() const override { return false; }
  void Hide() override {}
};

}  // namespace vh
