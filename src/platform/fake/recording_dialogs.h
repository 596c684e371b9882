#pragma once
#include "platform/dialogs.h"

#include <string>
#include <vector>

namespace vh {

// Message boxes that never block: each one is recorded (code page 949 as given). Like a
// headless run nothing is shown, unless a test asks for the boxes to be handed to the
// presenter as a window shows them.
class RecordingDialogs : public Dialogs {
 public:
  struct Box {
    std::string caption;
    std::string text;
    bool operator==(const Box&) const = default;
  };
  void MessageBox(const std::string& caption, const std::string& text) override {
    boxes_.push_back({caption, text});
    if (shown_in_window_ && presenter() != nullptr) presenter()->MessageBox(caption, text);
  }
  void SetShownInWindow(bool on) { shown_in_window_ = on; }
  const std::vector<Box>& boxes() const { return boxes_; }
  void Clear() { boxes_.clear(); }

 private:
  std::vector<Box> boxes_;
  bool shown_in_window_ = false;
};

}  // namespace vh
