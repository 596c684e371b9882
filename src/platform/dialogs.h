#pragma once
#include <string>

namespace vh {

// Modal message boxes. Texts are code page 949. A headless run never blocks: the box is written
// to standard error and to the message log instead.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void MessageBox(const std::string& caption, const std::string& text) = 0;
};

}  // namespace vh
