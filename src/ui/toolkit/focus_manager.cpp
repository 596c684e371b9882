#include "ui/toolkit/focus_manager.h"

#include "platform/cp949.h"
#include "platform/input_event.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/events.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/window_stack.h"

namespace vh {

namespace {

// The character a key down produces on its own (without the input method's text).
char ControlCharOf(KeyCode key) {
  switch (key) {
    case KeyCode::kBackspace:
      return 8;
    case KeyCode::kTab:
      return 9;
    case KeyCode::kEnter:
      return 13;
    case KeyCode::kEscape:
      return 27;
    default:
      return 0;
  }
}

}  // namespace

// --- Focus --------------------------------------------------------------------------------

bool FocusManager::TextInputWanted() const {
  return focus_ != nullptr && focus_->wants_text_input();
}

bool FocusManager::Activate(Form* form) {
  if (form != nullptr && (form->desktop() != &owner_ || !form->IsShowing())) return false;
  if (windows_.ModalShowing() && form != windows_.modal()) {
    after_modal_ = form;
    return false;
  }
  active_form_ = form;
  return true;
}

Form* FocusManager::Choose(Control& control) {
  Form* form = control.GetForm();
  if (form == nullptr || form->desktop() != &owner_) return nullptr;
  const bool is_form = &control == form;
  if (!is_form && !control.focusable()) return nullptr;
  if (!control.IsEnabledInTree()) return nullptr;
  for (const Control* c = &control; c != form; c = c->parent()) {
    if (!c->visible()) return nullptr;
  }
  form->set_focused_control(is_form ? nullptr : &control);
  if (form->IsShowing()) {
    if (windows_.ModalShowing() && form != windows_.modal()) {
      after_modal_ = form;
    } else {
      active_form_ = form;
    }
  }
  return form;
}

void FocusManager::EndModal() {
  Form* next = after_modal_;
  after_modal_ = nullptr;
  if (next != nullptr && next->IsShowing()) active_form_ = next;
}

void FocusManager::Update(const bool& tree_changed_again) {
  if (windows_.ModalShowing()) active_form_ = windows_.modal();
  if (active_form_ != nullptr && !active_form_->IsShowing())
    active_form_ = windows_.TopmostShowing();
  Control* want = nullptr;
  if (active_form_ != nullptr) {
    Control* c = active_form_->focused_control();
    if (c != nullptr && (!c->IsShowing() || !c->IsEnabledInTree())) {
      active_form_->set_focused_control(nullptr);
      c = nullptr;
    }
    want = c;
  }
  if (want == focus_) return;
  Control* old = focus_;
  focus_ = want;
  if (old != nullptr) {
    old->OnBlur();
    if (tree_changed_again) {
      // The blur handler moved the focus; the next round works out where it went.
      focus_ = nullptr;
      return;
    }
  }
  if (want != nullptr && focus_ == want) want->OnFocus();
}

void FocusManager::Forget(const Control& control, const std::vector<Form*>& forms) {
  auto forget = [&control](auto*& p) {
    if (p != nullptr && control.Contains(p)) p = nullptr;
  };
  forget(after_modal_);
  forget(active_form_);
  forget(focus_);
  forget(dispatch_target_);
  for (Form* form : forms) {
    if (form->focused_control() != nullptr && control.Contains(form->focused_control())) {
      form->set_focused_control(nullptr);
    }
  }
}

// --- Keys ---------------------------------------------------------------------------------

bool FocusManager::TakeKeyDownTaken() {
  const bool taken = key_down_taken_;
  key_down_taken_ = false;
  return taken;
}

void FocusManager::KeyDown(const InputEvent& event) {
  KeyEvent key{event.key, event.shift, event.repeat, false};
  RouteKey(key, true);
  key_down_taken_ = key.handled;
  const char ch = ControlCharOf(event.key);
  if (!key.handled && ch != 0) RouteKeyPress(ch, event.shift);
}

void FocusManager::KeyUp(const InputEvent& event) {
  KeyEvent key{event.key, event.shift, event.repeat, false};
  RouteKey(key, false);
}

// Single-byte characters go one by one through the key-press handlers, which may swallow
// them; a character let through becomes text of the control it was typed to. Double-byte
// characters are handed on together to whoever has the focus. The single-byte characters of a
// key whose down a handler took are dropped: that key was a command (the apostrophe that opens
// the chat entry types no apostrophe into it).
void FocusManager::Text(const InputEvent& event, bool key_was_taken) {
  const std::string& text = event.text;
  std::string run;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (IsCp949LeadByte(b) && i + 1 < text.size()) {
      run.append(text, i, 2);
      ++i;
    } else if (b >= 0x20 && b < 0x7F && !key_was_taken) {
      RouteText(run);
      run.clear();
      const char ch = static_cast<char>(b);
      if (Control* target = RouteKeyPress(ch, event.shift)) target->OnText(std::string(1, ch));
    }
    // Control characters come from their keys; a lone lead byte is no character.
  }
  RouteText(run);
}

void FocusManager::Composition(const InputEvent& event) {
  if (Control* target = KeyTarget()) target->OnComposition(event.text);
}

// The key is for the focused control (or the form when nothing in it has the focus), chosen
// before the form's preview runs: a preview handler that moves the focus does not redirect
// the key it is looking at.
Control* FocusManager::KeyTarget() const {
  Form* form = active_form_;
  if (form == nullptr || !form->IsShowing() || !form->IsEnabledInTree()) return nullptr;
  return focus_ != nullptr && form->Contains(focus_) ? focus_ : form;
}

void FocusManager::RouteKey(KeyEvent& event, bool down) {
  Control* target = KeyTarget();
  if (target == nullptr) return;
  Form* form = active_form_;
  auto deliver = [&event, down](Control& c) {
    if (down) {
      c.OnKeyDown(event);
    } else {
      c.OnKeyUp(event);
    }
  };
  dispatch_target_ = target;
  if (form->key_preview()) {
    deliver(*form);
    if (event.handled || dispatch_target_ != target || target == form) return;
  }
  deliver(*target);
  dispatch_target_ = nullptr;
}

Control* FocusManager::RouteKeyPress(char ch, uint8_t shift) {
  Control* target = KeyTarget();
  if (target == nullptr) return nullptr;
  Form* form = active_form_;
  KeyPressEvent event{ch, shift, false};
  dispatch_target_ = target;
  if (form->key_preview()) {
    form->OnKeyPress(event);
    if (event.handled || dispatch_target_ != target) return nullptr;
    if (target == form) return form;
  }
  target->OnKeyPress(event);
  if (event.handled || dispatch_target_ != target) return nullptr;
  dispatch_target_ = nullptr;
  return target;
}

void FocusManager::RouteText(const std::string& cp949) {
  if (cp949.empty()) return;
  if (Control* target = KeyTarget()) target->OnText(cp949);
}

}  // namespace vh
