#pragma once
#include "platform/dialogs.h"

#include <string>
#include <vector>

namespace vh {

// Message boxes that never block: each one is recorded (code page 949 as given).
class RecordingDialogs : public Dialogs {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };
  void MessageBox(const std::string& caption, const std::string& text) override {
    boxes_.push_back({caption, text});
  }
  const std::vector<Box>& boxes() const { return boxes_; }
  void Clear() { boxes_.clear(); }

 private:
  std::vector<Box> boxes_;
};

}  // namespace vh
