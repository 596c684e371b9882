#pragma once
#include <string>

namespace vh {

// Modal message boxes. Texts are code page 949. A headless run never blocks: the box is written
// to standard error and to the message log instead.
//
// The program may draw the boxes itself, in its own window: once it hands over a presenter,
// every box (still logged as before) goes to the presenter, which shows it without waiting.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void MessageBox(const std::string& caption, const std::string& text) = 0;
  // Null gives the boxes back to the platform. The presenter must outlive its use here.
  virtual void SetPresenter(Dialogs* presenter) { presenter_ = presenter; }
  Dialogs* presenter() const { return presenter_; }

 private:
  Dialogs* presenter_ = nullptr;
};

}  // namespace vh
