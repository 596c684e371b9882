/*
 * Connects the root of a control tree to its Desktop, which keeps the stacking order and the
 * active form. The constructor registers the form and the destructor removes it; showing it leads
 * through SetVisible to VisibleChanged, which raises and activates it. After construction desktop_
 * may be null, and the calls that need it then do nothing.
 */
#include "ui/toolkit/form.h"

#include "ui/toolkit/desktop.h"

namespace vh {

Form::Form(Desktop& desktop, std::string name) : Control(std::move(name)), desktop_(&desktop) {
  InitVisible(false);
  SetTransparent(false);
  desktop.AddForm(*this);
}

Form::~Form() {
  if (desktop_ != nullptr) desktop_->RemoveForm(*this);
}

void Form::Show() {
  if (visible()) {
    BringToFront();
    Activate();
    return;
  }
  SetVisible(true);  // after OnShow, VisibleChanged brings it up and activates it
}

void Form::Hide() {
  SetVisible(false);
}

void Form::VisibleChanged() {
  if (desktop_ == nullptr || !visible()) return;
  desktop_->RaiseForm(*this, true);
  Activate();
}

// Asks the parent's IsShowing, so a hidden form anywhere up the parent chain hides this one too.
bool Form::RootShowing() const {
  if (desktop_ == nullptr) return false;
  return parent_form_ == nullptr || parent_form_->IsShowing();
}

void Form::SetAlwaysOnTop(bool on) {
  if (always_on_top_ == on) return;
  always_on_top_ = on;
  Invalidate();
  if (desktop_ != nullptr) desktop_->TreeChanged();
}

void Form::SetParentForm(Form* parent) {
  // A form cannot hang below itself, directly or through others.
  for (Form* f = parent; f != nullptr; f = f->parent_form_) {
    if (f == this) return;
  }
  if (parent_form_ == parent) return;
  // Invalidated before and after the change, since a new parent can alter whether the form is
  // showing.
  Invalidate();
  parent_form_ = parent;
  Invalidate();
  if (desktop_ != nullptr) desktop_->TreeChanged();
}

void Form::BringToFront() {
  if (desktop_ != nullptr) desktop_->RaiseForm(*this, true);
}

void Form::SendToBack() {
  if (desktop_ != nullptr) desktop_->RaiseForm(*this, false);
}

void Form::Activate() {
  if (desktop_ != nullptr) desktop_->Activate(this);
}

bool Form::active() const {
  return desktop_ != nullptr && desktop_->active_form() == this;
}

}  // namespace vh
