#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"

namespace vh {

// Dialogs that remember every message box (caption, text).
class RecordingDialogs : public Dialogs {
 public:
  void MessageBox(const std::string& caption, const std::string& text) override {
    boxes.emplace_back(caption, text);
  }
  std::vector<std::pair<std::string, std::string>> boxes;
};

}  // namespace vh
