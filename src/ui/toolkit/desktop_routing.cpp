// Keys, typed text and the input method's composition: to the active form's focused control,
// through the form's key preview.
#include "platform/cp949.h"
#include "platform/input_event.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/hint_layer.h"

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

void Desktop::Dispatch(const InputEvent& event) {
  if (refresh_pending_) TreeChanged();
  using Type = InputEvent::Type;
  if (hints_ != nullptr && (event.type == Type::kKeyDown || event.type == Type::kMouseDown ||
                            event.type == Type::kMouseWheel)) {
    hints_->Dismiss();
  }
  if (popup_ != nullptr && PopupTakes(event)) return;
  // Only the text that comes right after its key's down belongs to that key.
  const bool key_was_taken = key_down_taken_;
  key_down_taken_ = false;
  switch (event.type) {
    case Type::kKeyDown:
      KeyDown(event);
      break;
    case Type::kKeyUp:
      KeyUp(event);
      break;
    case Type::kText:
      Text(event, key_was_taken);
      break;
    case Type::kComposition:
      Composition(event);
      break;
    case Type::kMouseDown:
      MouseDown(event);
      break;
    case Type::kMouseUp:
      MouseUp(event);
      break;
    case Type::kMouseMove:
      MouseMove(event);
      break;
    case Type::kMouseWheel:
      MouseWheel(event);
      break;
    case Type::kMouseLeave:
      MouseLeave();
      break;
    default:
      break;
  }
}

void Desktop::KeyDown(const InputEvent& event) {
  if (drag_ != nullptr && event.key == KeyCode::kEscape) {
    CancelDrag();
    return;
  }
  KeyEvent key{event.key, event.shift, event.repeat, false};
  RouteKey(key, true);
  key_down_taken_ = key.handled;
  const char ch = ControlCharOf(event.key);
  if (!key.handled && ch != 0) RouteKeyPress(ch, event.shift);
}

void Desktop::KeyUp(const InputEvent& event) {
  KeyEvent key{event.key, event.shift, event.repeat, false};
  RouteKey(key, false);
}

// Single-byte characters go one by one through the key-press handlers, which may swallow
// them; a character let through becomes text of the control it was typed to. Double-byte
// characters are handed on together to whoever has the focus. The single-byte characters of a
// key whose down a handler took are dropped: that key was a command (the apostrophe that opens
// the chat entry types no apostrophe into it).
void Desktop::Text(const InputEvent& event, bool key_was_taken) {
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

void Desktop::Composition(const InputEvent& event) {
  RouteComposition(event.text);
}

// The key is for the focused control (or the form when nothing in it has the focus), chosen
// before the form's preview runs: a preview handler that moves the focus does not redirect
// the key it is looking at.
Control* Desktop::KeyTarget() const {
  Form* form = active_form_;
  if (form == nullptr || !form->IsShowing() || !form->IsEnabledInTree()) return nullptr;
  return focus_ != nullptr && form->Contains(focus_) ? focus_ : form;
}

void Desktop::RouteKey(KeyEvent& event, bool down) {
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
  if (form->key_preview_) {
    deliver(*form);
    if (event.handled || dispatch_target_ != target || target == form) return;
  }
  deliver(*target);
  dispatch_target_ = nullptr;
}

Control* Desktop::RouteKeyPress(char ch, uint8_t shift) {
  Control* target = KeyTarget();
  if (target == nullptr) return nullptr;
  Form* form = active_form_;
  KeyPressEvent event{ch, shift, false};
  dispatch_target_ = target;
  if (form->key_preview_) {
    form->OnKeyPress(event);
    if (event.handled || dispatch_target_ != target) return nullptr;
    if (target == form) return form;
  }
  target->OnKeyPress(event);
  if (event.handled || dispatch_target_ != target) return nullptr;
  dispatch_target_ = nullptr;
  return target;
}

void Desktop::RouteText(const std::string& cp949) {
  if (cp949.empty()) return;
  if (Control* target = KeyTarget()) target->OnText(cp949);
}

void Desktop::RouteComposition(const std::string& cp949) {
  if (Control* target = KeyTarget()) target->OnComposition(cp949);
}

}  // namespace vh
