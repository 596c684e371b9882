#include "ui/toolkit/window_stack.h"

#include "ui/toolkit/form.h"

#include <algorithm>

namespace vh {

void WindowStack::Add(Form& form) {
  if (std::find(forms_.begin(), forms_.end(), &form) == forms_.end()) forms_.push_back(&form);
}

void WindowStack::Remove(Form& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

bool WindowStack::Raise(Form& form, bool to_front) {
  auto it = std::find(forms_.begin(), forms_.end(), &form);
  if (it == forms_.end()) return false;
  if (to_front) {
    std::rotate(it, it + 1, forms_.end());
  } else {
    std::rotate(forms_.begin(), it, it + 1);
  }
  return true;
}

bool WindowStack::ModalShowing() const {
  return modal_ != nullptr && modal_->desktop() == &owner_ && modal_->IsShowing();
}

Form* WindowStack::FormAt(Point screen) const {
  if (ModalShowing()) return modal_->bounds().Contains(screen) ? modal_ : nullptr;
  for (int layer = 1; layer >= 0; --layer) {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
      Form* form = *it;
      if (form->always_on_top() != (layer == 1)) continue;
      if (form->IsShowing() && form->bounds().Contains(screen)) return form;
    }
  }
  return nullptr;
}

Control* WindowStack::ControlAt(Point screen) const {
  Form* form = FormAt(screen);
  return form != nullptr ? form->HitTest(screen) : nullptr;
}

Form* WindowStack::TopmostShowing() const {
  for (int layer = 1; layer >= 0; --layer) {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
      if ((*it)->always_on_top() == (layer == 1) && (*it)->IsShowing()) return *it;
    }
  }
  return nullptr;
}

void WindowStack::Paint(Painter& screen) const {
  for (int layer = 0; layer < 2; ++layer) {
    for (size_t i = 0; i < forms_.size(); ++i) {
      Form* form = forms_[i];
      if (form == modal_) continue;
      if (form->always_on_top() == (layer == 1) && form->IsShowing()) form->PaintTree(screen);
    }
  }
  if (ModalShowing()) modal_->PaintTree(screen);
}

void WindowStack::Forget(const Control& control) {
  if (modal_ != nullptr && control.Contains(modal_)) modal_ = nullptr;
}

}  // namespace vh
