#pragma once
#include "platform/dialogs.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/main_loop.h"
#include "ui/toolkit/text_wrap.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vh {

class Desktop;

// One game message box, drawn by the toolkit in the game's own window: a caption bar, the
// text (code page 949, Korean or English, wrapped and broken at line ends) and one OK button,
// centred on the screen above every other form. While it is shown it is the desktop's modal
// form: keys and the pointer reach nothing else, but nothing waits for it (the loop, the
// network and the tick go on). Enter, Escape, Space or a click on OK close it.
class MessageBoxForm : public Form {
 public:
  static constexpr int kMaxTextWidth = 440;
  static constexpr int kMinWidth = 220;
  static constexpr int kCaptionHeight = 22;
  static constexpr int kButtonWidth = 80;
  static constexpr int kButtonHeight = 24;

  explicit MessageBoxForm(Desktop& desktop);
  ~MessageBoxForm() override;

  // Lays the box out for the text, shows it and makes it modal; the form that was active (or
  // asked to be meanwhile) gets the keys back when it closes.
  void Open(const std::string& caption, const std::string& text);
  // Hides the box, ends the modal state and tells on_closed.
  void CloseBox();
  std::function<void()> on_closed;

  const std::string& caption() const { return caption_; }
  const std::string& text() const { return text_; }
  const Rect& button_bounds() const { return button_; }

 protected:
  void OnPaint(Painter& painter) override;
  void OnKeyDown(KeyEvent& e) override;
  void OnKeyPress(KeyPressEvent& e) override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;

 private:
  Font font_;
  std::string caption_;
  std::string text_;
  std::vector<TextRow> rows_;
  int line_height_ = 16;
  Rect button_;
  bool button_down_ = false;
};

// The program's message boxes in its window, one at a time: a box asked for while another is
// shown waits its turn. As the platform's presenter (Dialogs::SetPresenter) it receives every
// box the platform shows. At most kMaxWaiting boxes wait; more are dropped (the platform has
// logged them already), so that a flood of boxes cannot pile up without end.
class MessageBoxes : public Dialogs, public ClosingCondition {
 public:
  static constexpr size_t kMaxWaiting = 32;

  explicit MessageBoxes(Desktop& desktop);
  void MessageBox(const std::string& caption, const std::string& text) override;

  // In the loop: a program that ends with a box open ends once the box is closed; closing
  // the window closes the boxes too.
  void CloseRequested() override { CloseAll(); }
  bool MayClose() const override { return !Showing(); }

  // While held, boxes only wait (the program is still starting and has no window to show
  // them in); releasing shows the first.
  void SetHeld(bool held);
  // A box is on the screen.
  bool Showing() const;
  // Boxes waiting behind the one shown.
  size_t waiting() const { return waiting_.size(); }
  // Closes the shown box and forgets the waiting ones.
  void CloseAll();
  MessageBoxForm& form() { return form_; }

 private:
  struct Box {
    std::string caption;
    std::string text;
  };
  void ShowNext();

  MessageBoxForm form_;
  std::deque<Box> waiting_;
  bool held_ = false;
};

}  // namespace vh
