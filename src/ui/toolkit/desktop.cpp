#include "ui/toolkit/desktop.h"

#include "ui/toolkit/control.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/painter.h"

#include <algorithm>
#include <cstdlib>

namespace vh {

namespace {

uint8_t ButtonBit(MouseButton button) {
  return static_cast<uint8_t>(1u << static_cast<unsigned>(button));
}
constexpr uint8_t kLeftBit = 1u << static_cast<unsigned>(MouseButton::kLeft);

// The character a key down produces on its own (without the input method's text).
char ControlCharOf(uint16_t key) {
  switch (key) {
    case vk::kBack:
      return 8;
    case vk::kTab:
      return 9;
    case vk::kReturn:
      return 13;
    case vk::kEscape:
      return 27;
    default:
      return 0;
  }
}

bool IsCp949LeadByte(unsigned char b) {
  return b >= 0x81 && b <= 0xFE;
}

}  // namespace

Desktop::Desktop()
    : text_(&NullTextRenderer::Instance()),
      frame_(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0) {}

Desktop::~Desktop() {
  for (Form* form : forms_) form->desktop_ = nullptr;
}

// --- Forms --------------------------------------------------------------------------------

void Desktop::AddForm(Form& form) {
  if (std::find(forms_.begin(), forms_.end(), &form) == forms_.end()) forms_.push_back(&form);
}

void Desktop::RemoveForm(Form& form) {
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
    std::rotate(it, it + 1, forms_.end());
  } else {
    std::rotate(forms_.begin(), it, it + 1);
  }
  form.Invalidate();
  TreeChanged();
}

void Desktop::Activate(Form* form) {
  if (form != nullptr && (form->desktop_ != this || !form->IsShowing())) return;
  active_form_ = form;
  TreeChanged();
}

Form* Desktop::FormAt(Point screen) const {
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
  for (const Control* c = &control; c != form; c = c->parent()) {
    if (!c->visible()) return false;
  }
  form->focused_control_ = is_form ? nullptr : &control;
  if (form->IsShowing()) active_form_ = form;
  TreeChanged();
  return active_form_ == form && focus_ == form->focused_control_;
}

bool Desktop::TextInputWanted() const {
  return focus_ != nullptr && focus_->wants_text_input();
}

void Desktop::TreeChanged() {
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
  if (active_form_ != nullptr && !active_form_->IsShowing()) active_form_ = TopmostShowingForm();
  Control* want = nullptr;
  if (active_form_ != nullptr) {
    Control* c = active_form_->focused_control_;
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
    if (tree_changed_again_) {
      // The blur handler moved the focus; the next round works out where it went.
      focus_ = nullptr;
      return;
    }
  }
  if (want != nullptr && focus_ == want) want->OnFocus();
}

void Desktop::UpdateHover() {
  Control* now = pointer_inside_ ? ControlAt(pointer_) : nullptr;
  if (now == hover_) return;
  Control* old = hover_;
  hover_ = now;
  if (old != nullptr) old->OnMouseLeave();
  if (now != nullptr && hover_ == now) now->OnMouseEnter();
}

void Desktop::ForgetSubtree(const Control& control) {
  auto forget = [&control](Control*& p) {
    if (p != nullptr && control.Contains(p)) p = nullptr;
  };
  forget(focus_);
  forget(hover_);
  forget(capture_);
  forget(pressed_);
  forget(right_pressed_);
  forget(last_left_press_);
  forget(auto_drag_source_);
  forget(dispatch_target_);
  forget(drag_target_);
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
  refresh_pending_ = true;
}

// --- Keys and text ------------------------------------------------------------------------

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

// --- Dispatch -----------------------------------------------------------------------------

void Desktop::Dispatch(const InputEvent& event) {
  if (refresh_pending_) TreeChanged();
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::kKeyDown: {
      if (drag_ != nullptr && event.key == vk::kEscape) {
        CancelDrag();
        break;
      }
      KeyEvent key{event.key, event.shift, event.repeat, false};
      RouteKey(key, true);
      const char ch = ControlCharOf(event.key);
      if (!key.handled && ch != 0) RouteKeyPress(ch, event.shift);
      break;
    }
    case Type::kKeyUp: {
      KeyEvent key{event.key, event.shift, event.repeat, false};
      RouteKey(key, false);
      break;
    }
    case Type::kText: {
      // Single-byte characters go one by one through the key-press handlers, which may
      // swallow them; a character let through becomes text of the control it was typed to.
      // Double-byte characters are handed on together to whoever has the focus.
      const std::string& text = event.text;
      std::string run;
      for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (IsCp949LeadByte(b) && i + 1 < text.size()) {
          run.append(text, i, 2);
          ++i;
        } else if (b >= 0x20 && b < 0x7F) {
          RouteText(run);
          run.clear();
          const char ch = static_cast<char>(b);
          if (Control* target = RouteKeyPress(ch, event.shift)) target->OnText(std::string(1, ch));
        }
        // Control characters come from their keys; a lone lead byte is no character.
      }
      RouteText(run);
      break;
    }
    case Type::kComposition:
      RouteComposition(event.text);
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
      pointer_inside_ = false;
      UpdateHover();
      if (drag_ != nullptr) DragMove();
      break;
    default:
      break;
  }
}

// --- Pointer ------------------------------------------------------------------------------

MouseEvent Desktop::MakeMouseEvent(const Control& target, const InputEvent& event) const {
  const Point origin = target.ScreenOrigin();
  MouseEvent e;
  e.screen_x = pointer_.x;
  e.screen_y = pointer_.y;
  e.x = pointer_.x - origin.x;
  e.y = pointer_.y - origin.y;
  e.button = event.button;
  e.shift = event.shift;
  e.clicks = std::max<uint8_t>(event.clicks, 1);
  return e;
}

MouseEvent Desktop::PointerEvent(const Control& target) const {
  InputEvent event;
  event.button = MouseButton::kLeft;
  return MakeMouseEvent(target, event);
}

void Desktop::MouseDown(const InputEvent& event) {
  pointer_ = {event.x, event.y};
  pointer_inside_ = true;
  UpdateHover();
  const bool first = buttons_held_ == 0;
  buttons_held_ |= ButtonBit(event.button);
  if (drag_ != nullptr) return;
  Control* target = first ? ControlAt(pointer_) : capture_;
  if (target == nullptr) return;
  capture_ = target;
  dispatch_target_ = target;
  if (target->focusable() && focus_ != target) {
    SetFocus(*target);
    if (dispatch_target_ != target) return;
  }
  const MouseEvent e = MakeMouseEvent(*target, event);
  if (event.button == MouseButton::kLeft) {
    const bool double_click = event.clicks >= 2 && last_left_press_ == target;
    last_left_press_ = target;
    pressed_ = double_click ? nullptr : target;
    if (target->drag_mode() == DragMode::kAutomatic) {
      auto_drag_source_ = target;
      auto_drag_start_ = pointer_;
    }
    if (double_click) {
      target->OnDoubleClick();
      if (dispatch_target_ != target) return;
    }
  } else if (event.button == MouseButton::kRight) {
    right_pressed_ = target;
  }
  target->OnMouseDown(e);
  dispatch_target_ = nullptr;
}

void Desktop::MouseUp(const InputEvent& event) {
  pointer_ = {event.x, event.y};
  pointer_inside_ = true;
  UpdateHover();
  const uint8_t bit = ButtonBit(event.button);
  if ((buttons_held_ & bit) == 0) return;  // its press was not ours
  buttons_held_ &= static_cast<uint8_t>(~bit);
  Control* target = capture_;
  if (buttons_held_ == 0) capture_ = nullptr;
  if (event.button == MouseButton::kLeft) auto_drag_source_ = nullptr;
  if (drag_ != nullptr) {
    if (event.button == MouseButton::kLeft) FinishDrag();
    return;
  }
  if (target == nullptr) return;
  dispatch_target_ = target;
  const bool over = target->ScreenRect().Contains(pointer_);
  const MouseEvent e = MakeMouseEvent(*target, event);
  if (event.button == MouseButton::kLeft) {
    const bool click = pressed_ == target && over;
    pressed_ = nullptr;
    if (click) {
      target->OnClick();
      if (dispatch_target_ != target) return;
    }
  }
  const bool menu = event.button == MouseButton::kRight && right_pressed_ == target && over;
  if (event.button == MouseButton::kRight) right_pressed_ = nullptr;
  target->OnMouseUp(e);
  if (dispatch_target_ != target) return;
  if (menu) target->OnContextMenu(e);
  dispatch_target_ = nullptr;
}

void Desktop::MouseMove(const InputEvent& event) {
  pointer_ = {event.x, event.y};
  pointer_inside_ = true;
  UpdateHover();
  if (drag_ != nullptr) {
    DragMove();
    return;
  }
  if (auto_drag_source_ != nullptr && (buttons_held_ & kLeftBit) != 0 &&
      (std::abs(pointer_.x - auto_drag_start_.x) >= kDragThreshold ||
       std::abs(pointer_.y - auto_drag_start_.y) >= kDragThreshold)) {
    Control* source = auto_drag_source_;
    auto_drag_source_ = nullptr;
    dispatch_target_ = source;
    DragObject* object = source->OnStartDrag();
    if (object != nullptr && dispatch_target_ == source) {
      BeginDrag(*source, *object);
      return;
    }
  }
  Control* target = capture_ != nullptr ? capture_ : ControlAt(pointer_);
  if (target == nullptr) return;
  target->OnMouseMove(MakeMouseEvent(*target, event));
}

void Desktop::MouseWheel(const InputEvent& event) {
  if (!pointer_inside_) return;
  Control* target = capture_ != nullptr ? capture_ : ControlAt(pointer_);
  if (target == nullptr) return;
  target->OnMouseWheel(MakeMouseEvent(*target, event), event.wheel);
}

// --- Drag and drop ------------------------------------------------------------------------

void Desktop::BeginDrag(Control& source, DragObject& object) {
  if (drag_ != nullptr) CancelDrag();
  drag_ = &object;
  object.set_source(&source);
  drag_source_ = &source;
  drag_target_ = nullptr;
  drag_accepted_ = false;
  pressed_ = nullptr;
  right_pressed_ = nullptr;
  auto_drag_source_ = nullptr;
  DragMove();
}

void Desktop::DragMove() {
  DragObject* object = drag_;
  if (object == nullptr) return;
  Control* target = pointer_inside_ ? ControlAt(pointer_) : nullptr;
  if (target == drag_target_) {
    if (target == nullptr) return;
    const bool accepted = target->OnDragOver(*object, PointerEvent(*target), DragState::kMove);
    if (drag_ == object && drag_target_ == target) drag_accepted_ = accepted;
    return;
  }
  Control* old = drag_target_;
  drag_target_ = nullptr;
  drag_accepted_ = false;
  if (old != nullptr) {
    old->OnDragOver(*object, PointerEvent(*old), DragState::kLeave);
    if (drag_ != object) return;
  }
  if (target == nullptr) return;
  drag_target_ = target;
  const bool accepted = target->OnDragOver(*object, PointerEvent(*target), DragState::kEnter);
  if (drag_ == object && drag_target_ == target) drag_accepted_ = accepted;
}

void Desktop::FinishDrag() {
  DragMove();
  DragObject* object = drag_;
  if (object == nullptr) return;
  Control* target = drag_accepted_ ? drag_target_ : nullptr;
  drag_ = nullptr;
  drag_target_ = nullptr;
  drag_accepted_ = false;
  // drag_source_ stays set while the drop runs, so that a handler destroying the source is
  // noticed before its end-of-drag event.
  if (target != nullptr) {
    dispatch_target_ = target;
    target->OnDragDrop(*object, PointerEvent(*target));
    if (dispatch_target_ != target) target = nullptr;
    dispatch_target_ = nullptr;
  }
  if (Control* source = drag_source_) {
    drag_source_ = nullptr;
    source->OnEndDrag(*object, target);
  }
}

void Desktop::CancelDrag() {
  DragObject* object = drag_;
  if (object == nullptr) return;
  Control* target = drag_target_;
  drag_ = nullptr;
  drag_target_ = nullptr;
  drag_accepted_ = false;
  if (target != nullptr) target->OnDragOver(*object, PointerEvent(*target), DragState::kLeave);
  if (Control* source = drag_source_) {
    drag_source_ = nullptr;
    source->OnEndDrag(*object, nullptr);
  }
}

// --- Drawing ------------------------------------------------------------------------------

void Desktop::SetTextRenderer(TextRenderer* renderer) {
  text_ = renderer != nullptr ? renderer : &NullTextRenderer::Instance();
  Invalidate();
}

void Desktop::SetGameView(ConstPixelView view, Point at) {
  game_view_ = view;
  game_view_at_ = at;
  Invalidate();
}

void Desktop::Compose() {
  dirty_ = false;
  std::fill(frame_.begin(), frame_.end(), uint16_t{0});
  Painter screen(frame_view(), text_);
  if (game_view_.pixels != nullptr) screen.Blit(game_view_at_.x, game_view_at_.y, game_view_);
  for (int layer = 0; layer < 2; ++layer) {
    for (size_t i = 0; i < forms_.size(); ++i) {
      Form* form = forms_[i];
      if (form->always_on_top_ == (layer == 1) && form->IsShowing()) form->PaintTree(screen);
    }
  }
}

}  // namespace vh
