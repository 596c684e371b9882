#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"

namespace vh::data_test {

// Dialogs that remember every message box (caption, text). Its own namespace keeps it apart
// from the fake platform's recorder of the same name (one program may hold both).
class RecordingDialogs : public Dialogs {
 public:
  void MessageBox(const std::string& caption, const std::string& text) override {
    boxes.emplace_back(caption, text);
  }
  std::vector<std::pair<std::string, std::string>> boxes;
};

}  // namespace vh::data_test
