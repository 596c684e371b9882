// The desktop's forms, focus and bookkeeping of the control tree. Routing of keys and text
// is in desktop_routing.cpp, the pointer and drag and drop in desktop_pointer.cpp, open popup
// menus in desktop_popup.cpp and drawing in desktop_compose.cpp.
#include "ui/toolkit/desktop.h"

#include "ui/toolkit/control.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/hint_layer.h"
#include "ui/toolkit/popup_menu.h"

#include <algorithm>

namespace vh {

// Keeps the list of forms and settles which form is active, which control has the focus and which
// one lies under the pointer. Calls such as SetFocus and Activate record what is wanted and then
// run TreeChanged, which compares it with the present state and fires blur, focus, leave and
// enter. ForgetSubtree instead clears stored pointers without events and leaves the re-check to a
// later TreeChanged. Forms and controls are held as plain pointers, so each has to be forgotten
// here before it dies.
Desktop::Desktop()
    : text_(&NullTextRenderer::Instance()),
      frame_(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0) {}

// Forms are not owned and may outlive the desktop, so each loses its back pointer. The hint layer
// was built with a reference to this desktop and goes first, while the other members still exist.
Desktop::~Desktop() {
  hints_.reset();
  ClosePopup();
  for (Form* form : forms_) form->desktop_ = nullptr;
}

// --- Forms --------------------------------------------------------------------------------

void Desktop::AddForm(Form& form) {
  if (std::find(forms_.begin(), forms_.end(), &form) == forms_.end()) forms_.push_back(&form);
}

void Desktop::RemoveForm(Form& form) {
  // Must come while the form still has its desktop: a control that is not showing ignores
  // Invalidate.
  form.Invalidate();
  ForgetSubtree(form);
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
  for (Form* other : forms_) {
    if (other->parent_form_ == &form) other->parent_form_ = nullptr;
  }
  form.desktop_ = nullptr;
}

void Desktop::RaiseForm(Form& form, bool to_front) {
  auto it = std::find(forms_.begin(), forms_.end(), &form);
  if (it == forms_.end()) return;
  if (to_front) {
    // Rotating keeps the order of the others: with A B C D, raising B gives A C D B, and sending C
    // back gives C A B D.
    std::rotate(it, it + 1, forms_.end());
  } else {
    std::rotate(forms_.begin(), it, it + 1);
  }
  form.Invalidate();
  TreeChanged();
}

void Desktop::SetModal(Form* form) {
  if (form == modal_) return;
  if (form == nullptr) {
    // The form that was active before, or that asked to be while the modal one showed.
    modal_ = nullptr;
    Form* next = after_modal_;
    after_modal_ = nullptr;
    // When there is no such form or it is hidden, active_form_ stays as it is, and UpdateFocus
    // picks the topmost shown form if that one is hidden too.
    if (next != nullptr && next->IsShowing()) active_form_ = next;
    TreeChanged();
    Invalidate();
    return;
  }
  // Replacing one modal form by another keeps the form remembered first, so the keys do not return
  // to a finished modal form.
  if (modal_ == nullptr) after_modal_ = active_form_;
  modal_ = form;
  // A hidden form is only recorded; UpdateFocus makes it active in the first TreeChanged that
  // finds it showing.
  if (!ModalShowing()) return;
  ClosePopup();
  CancelDrag();
  active_form_ = form;
  TreeChanged();
  Invalidate();
}

bool Desktop::ModalShowing() const {
  return modal_ != nullptr && modal_->desktop_ == this && modal_->IsShowing();
}

void Desktop::Activate(Form* form) {
  if (form != nullptr && (form->desktop_ != this || !form->IsShowing())) return;
  if (ModalShowing() && form != modal_) {
    after_modal_ = form;
    return;
  }
  active_form_ = form;
  TreeChanged();
}

Form* Desktop::FormAt(Point screen) const {
  if (ModalShowing()) return modal_->bounds().Contains(screen) ? modal_ : nullptr;
  // Both layers share one list, so it is walked once per layer: an always-on-top form wins over an
  // ordinary one that stands later in the list.
  for (int layer = 1; layer >= 0; --layer) {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
      Form* form = *it;
      if (form->always_on_top_ != (layer == 1)) continue;
      if (form->IsShowing() && form->bounds().Contains(screen)) return form;
    }
  }
  return nullptr;
}

Control* Desktop::ControlAt(Point screen) const {
  Form* form = FormAt(screen);
  // A form covering the point hides those below it even when its own HitTest finds nothing, as
  // when it is disabled.
  return form != nullptr ? form->HitTest(screen) : nullptr;
}

Form* Desktop::TopmostShowingForm() const {
  for (int layer = 1; layer >= 0; --layer) {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
      if ((*it)->always_on_top_ == (layer == 1) && (*it)->IsShowing()) return *it;
    }
  }
  return nullptr;
}

// --- Focus --------------------------------------------------------------------------------

bool Desktop::SetFocus(Control& control) {
  Form* form = control.GetForm();
  if (form == nullptr || form->desktop_ != this) return false;
  const bool is_form = &control == form;
  if (!is_form && !control.focusable()) return false;
  if (!control.IsEnabledInTree()) return false;
  // Stops short of the form, so that a control of a hidden form can still be remembered in
  // focused_control_.
  for (const Control* c = &control; c != form; c = c->parent()) {
    if (!c->visible()) return false;
  }
  form->focused_control_ = is_form ? nullptr : &control;
  if (form->IsShowing()) {
    if (ModalShowing() && form != modal_) {
      after_modal_ = form;
    } else {
      active_form_ = form;
    }
  }
  TreeChanged();
  // Asked afresh because handlers run by TreeChanged may have moved the focus; also false when the
  // form is hidden or held back by a modal one.
  return active_form_ == form && focus_ == form->focused_control_;
}

bool Desktop::TextInputWanted() const {
  return focus_ != nullptr && focus_->wants_text_input();
}

void Desktop::TreeChanged() {
  // A call from inside a handler only asks for another round, so UpdateFocus and UpdateHover never
  // nest.
  if (in_tree_changed_) {
    tree_changed_again_ = true;
    return;
  }
  in_tree_changed_ = true;
  refresh_pending_ = false;
  // Handlers of blur, focus, leave and enter may change the tree again; a few rounds settle
  // any sane panel, and the bound keeps a handler that undoes itself from looping forever.
  for (int round = 0; round < 8; ++round) {
    tree_changed_again_ = false;
    UpdateFocus();
    if (!tree_changed_again_) UpdateHover();
    if (!tree_changed_again_) break;
  }
  in_tree_changed_ = false;
}

void Desktop::UpdateFocus() {
  if (ModalShowing()) active_form_ = modal_;
  if (active_form_ != nullptr && !active_form_->IsShowing()) active_form_ = TopmostShowingForm();
  Control* want = nullptr;
  if (active_form_ != nullptr) {
    Control* c = active_form_->focused_control_;
    // A control that was hidden or disabled is dropped for good: showing it again does not bring
    // the focus back.
    if (c != nullptr && (!c->IsShowing() || !c->IsEnabledInTree())) {
      active_form_->focused_control_ = nullptr;
      c = nullptr;
    }
    want = c;
  }
  if (want == focus_) return;
  Control* old = focus_;
  focus_ = want;
  if (old != nullptr) {
    old->OnBlur();
    // The new control has not had its OnFocus yet; were focus_ left on it, the next round could
    // see no change and skip that call.
    if (tree_changed_again_) {
      // The blur handler moved the focus; the next round works out where it went.
      focus_ = nullptr;
      return;
    }
  }
  // The blur handler may have destroyed the new control, in which case ForgetSubtree has cleared
  // focus_ and the pointer must not be used.
  if (want != nullptr && focus_ == want) want->OnFocus();
}

void Desktop::EnableHints(TimerQueue& timers) {
  hints_ = std::make_unique<HintLayer>(*this, timers);
  // The pointer may already rest on a control, and no hover change would report it.
  hints_->HoverChanged(hover_);
}

void Desktop::HintChanged(const Control& control) {
  if (hints_ != nullptr) hints_->HintChanged(control);
}

void Desktop::UpdateHover() {
  Control* now = pointer_inside_ ? ControlAt(pointer_) : nullptr;
  if (now == hover_) return;
  Control* old = hover_;
  hover_ = now;
  if (hints_ != nullptr) hints_->HoverChanged(now);
  if (old != nullptr) old->OnMouseLeave();
  // As with the focus, a leave handler that destroys the new control clears hover_, and the enter
  // is skipped.
  if (now != nullptr && hover_ == now) now->OnMouseEnter();
}

void Desktop::ForgetSubtree(const Control& control) {
  auto forget = [&control](Control*& p) {
    if (p != nullptr && control.Contains(p)) p = nullptr;
  };
  if (modal_ != nullptr && control.Contains(modal_)) modal_ = nullptr;
  if (after_modal_ != nullptr && control.Contains(after_modal_)) after_modal_ = nullptr;
  if (hints_ != nullptr) hints_->Forget(control);
  forget(focus_);
  forget(hover_);
  forget(capture_);
  forget(pressed_);
  forget(right_pressed_);
  forget(last_left_press_);
  forget(auto_drag_source_);
  forget(dispatch_target_);
  forget(drag_target_);
  // The drag ends here without OnEndDrag, since its source can no longer receive it.
  if (drag_source_ != nullptr && control.Contains(drag_source_)) {
    // The source is gone, and with it, most likely, the drag object.
    drag_source_ = nullptr;
    drag_ = nullptr;
    drag_target_ = nullptr;
    drag_accepted_ = false;
  }
  for (Form* form : forms_) {
    if (form->focused_control_ != nullptr && control.Contains(form->focused_control_)) {
      form->focused_control_ = nullptr;
    }
  }
  if (active_form_ != nullptr && control.Contains(active_form_)) active_form_ = nullptr;
  // Handlers must not run while a control is being taken apart, so the re-check is only noted;
  // TreeChanged clears the flag.
  refresh_pending_ = true;
}

}  // namespace vh
