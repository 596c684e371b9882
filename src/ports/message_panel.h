#pragma once
#include "net/com_data.h"

namespace vh {

// A panel that takes server messages (log-on, attributes, inventory, spell book, notice board).
class MessagePanel {
 public:
  virtual ~MessagePanel() = default;
  // The whole message, as the dispatcher received it (or a synthetic one from ResetSession).
  virtual void ProcessMessage(const TComData& message) = 0;
  virtual void Show() = 0;
  // Hides the panel by its own hide operation (which may also request a redraw).
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
  // The main window returned to the logged-out state (ResetSession, after hiding the panel):
  // what belonged to the last character's session is let go. Most panels keep nothing.
  virtual void SessionReset() {}
};

// Ignores every message and remembers only whether it is shown. Base is MessagePanel or an
// interface derived from it.
template <class Base = MessagePanel>
class NullMessagePanelOf : public Base {
 public:
  void ProcessMessage(const TComData&) override {}
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  bool Visible() const override { return visible_; }

 private:
  bool visible_ = false;
};
using NullMessagePanel = NullMessagePanelOf<>;

}  // namespace vh
