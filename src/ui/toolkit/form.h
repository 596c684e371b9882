#pragma once
#include "ui/toolkit/control.h"

#include <string>

namespace vh {

class Desktop;

// A borderless window: the root of a control tree, placed in screen coordinates. A form
// starts hidden and opaque (black). Forms are drawn and hit in their desktop's z-order;
// always-on-top forms stay above all others. A form may be made the child of another
// (the panels are children of the main form): it is then shown only while that form is.
//
// The form remembers which of its controls has the focus; that control has the keyboard
// whenever the form is the active form. With key preview on, the form's own key handlers
// see every key before that control and may swallow it.
class Form : public Control {
 public:
  explicit Form(Desktop& desktop, std::string name = {});
  ~Form() override;

  Desktop* desktop() const { return desktop_; }

  // Makes the form visible (OnShow fires when it was hidden), brings it to the front of its
  // layer and makes it the active form.
  void Show();
  // Hides the form (OnHide fires); another shown form becomes active if this one was.
  void Hide();

  bool key_preview() const { return key_preview_; }
  void set_key_preview(bool on) { key_preview_ = on; }
  bool always_on_top() const { return always_on_top_; }
  void SetAlwaysOnTop(bool on);
  Form* parent_form() const { return parent_form_; }
  void SetParentForm(Form* parent);

  void BringToFront() override;
  void SendToBack() override;
  void Activate();
  bool active() const;

  // The control that has (or, when the form becomes active, gets) the focus; may be null.
  Control* focused_control() const { return focused_control_; }
  void set_focused_control(Control* control) { focused_control_ = control; }

 protected:
  void VisibleChanged() override;
  bool RootShowing() const override;
  Desktop* OwnDesktop() const override { return desktop_; }
  Form* AsForm() override { return this; }

 private:
  friend class Desktop;

  Desktop* desktop_;
  Form* parent_form_ = nullptr;
  Control* focused_control_ = nullptr;
  bool key_preview_ = false;
  bool always_on_top_ = false;
};

}  // namespace vh
