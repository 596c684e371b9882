#pragma once
#include "ui/toolkit/geometry.h"

#include <vector>

namespace vh {

class Control;
class Desktop;
class Form;
class Painter;

// The forms of a desktop in z-order, and its modal form.
//
// One list holds both layers, back to front; always-on-top forms are hit and drawn above the
// others whatever their place in it. While the modal form is showing, hit tests reach nothing
// outside it and it is drawn above every other form.
class WindowStack {
 public:
  explicit WindowStack(const Desktop& owner) : owner_(owner) {}

  const std::vector<Form*>& forms() const { return forms_; }
  // Adds a form at the front; a form already in the list stays where it is.
  void Add(Form& form);
  void Remove(Form& form);
  // Moves a form to the front or back of the list; false when it is not in it.
  bool Raise(Form& form, bool to_front);

  Form* modal() const { return modal_; }
  void set_modal(Form* form) { modal_ = form; }
  // The modal form is set, still on this desktop and showing.
  bool ModalShowing() const;

  // The topmost shown form containing the screen point, or null.
  Form* FormAt(Point screen) const;
  // The control the pointer would reach at the screen point, or null.
  Control* ControlAt(Point screen) const;
  // The topmost shown form, or null.
  Form* TopmostShowing() const;

  // Paints the shown forms back to front, each clipped to its bounds: ordinary forms, then
  // always-on-top forms, then the modal form.
  void Paint(Painter& screen) const;

  // control (with everything below it) leaves the tree.
  void Forget(const Control& control);

 private:
  const Desktop& owner_;
  std::vector<Form*> forms_;
  Form* modal_ = nullptr;
};

}  // namespace vh
