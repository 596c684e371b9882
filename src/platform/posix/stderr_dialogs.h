#pragma once
#include "platform/dialogs.h"

#include <string>

namespace vh {

// Message boxes that never block: "caption: text" (converted to UTF-8) is written to standard
// error and appended as one line to the file named by the environment variable
// VARNHOLT_MESSAGE_LOG when it is set.
class StderrDialogs : public Dialogs {
 public:
  void MessageBox(const std::string& caption, const std::string& text) override;

  // The line written for a box, in UTF-8, without its line end.
  static std::string Line(const std::string& caption, const std::string& text);
};

}  // namespace vh
