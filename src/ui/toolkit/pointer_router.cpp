#include "ui/toolkit/pointer_router.h"

#include "ui/toolkit/control.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/drag_object.h"
#include "ui/toolkit/hint_layer.h"
#include "ui/toolkit/popup_menu.h"

#include <algorithm>
#include <cstdlib>

namespace vh {

namespace {

uint8_t ButtonBit(MouseButton button) {
  return static_cast<uint8_t>(1u << static_cast<unsigned>(button));
}
constexpr uint8_t kLeftBit = 1u << static_cast<unsigned>(MouseButton::kLeft);

}  // namespace

MouseEvent PointerRouter::MakeMouseEvent(const Control& target, const InputEvent& event) const {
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

MouseEvent PointerRouter::PointerEvent(const Control& target) const {
  InputEvent event;
  event.button = MouseButton::kLeft;
  return MakeMouseEvent(target, event);
}

void PointerRouter::TrackPointer(const InputEvent& event) {
  pointer_ = {event.x, event.y};
  pointer_inside_ = true;
  UpdateHover();
}

void PointerRouter::UpdateHover() {
  Control* now = pointer_inside_ ? desktop_.ControlAt(pointer_) : nullptr;
  if (now == hover_) return;
  Control* old = hover_;
  hover_ = now;
  if (hints_ != nullptr) hints_->HoverChanged(now);
  if (old != nullptr) old->OnMouseLeave();
  if (now != nullptr && hover_ == now) now->OnMouseEnter();
}

void PointerRouter::TrackUnderPopup(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::kMouseMove:
      pointer_ = {event.x, event.y};
      pointer_inside_ = true;
      break;
    case Type::kMouseDown:
      pointer_ = {event.x, event.y};
      break;
    case Type::kMouseUp:
      pointer_ = {event.x, event.y};
      buttons_held_ &= static_cast<uint8_t>(~ButtonBit(event.button));
      if (buttons_held_ == 0) capture_ = nullptr;
      break;
    case Type::kMouseLeave:
      pointer_inside_ = false;
      break;
    default:
      break;
  }
}

void PointerRouter::MouseDown(const InputEvent& event) {
  TrackPointer(event);
  const bool first = buttons_held_ == 0;
  buttons_held_ |= ButtonBit(event.button);
  if (drag_ != nullptr) return;
  Control* target = first ? desktop_.ControlAt(pointer_) : capture_;
  if (target == nullptr) return;
  capture_ = target;
  dispatch_target_ = target;
  if (target->focusable() && desktop_.focused() != target) {
    desktop_.SetFocus(*target);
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

void PointerRouter::MouseUp(const InputEvent& event) {
  TrackPointer(event);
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
  if (menu) {
    target->OnContextMenu(e);
    if (dispatch_target_ == target) {
      if (PopupMenu* popup = target->popup_menu()) desktop_.Popup(*popup, pointer_);
    }
  }
  dispatch_target_ = nullptr;
}

void PointerRouter::MouseMove(const InputEvent& event) {
  TrackPointer(event);
  if (drag_ != nullptr) {
    DragMove();
    return;
  }
  MaybeStartAutomaticDrag();
  if (drag_ != nullptr) return;
  Control* target = capture_ != nullptr ? capture_ : desktop_.ControlAt(pointer_);
  if (target == nullptr) return;
  target->OnMouseMove(MakeMouseEvent(*target, event));
}

// A left press on a control in automatic drag mode becomes a drag once the pointer has moved
// far enough with the button still held.
void PointerRouter::MaybeStartAutomaticDrag() {
  if (auto_drag_source_ == nullptr || (buttons_held_ & kLeftBit) == 0) return;
  if (std::abs(pointer_.x - auto_drag_start_.x) < kDragThreshold &&
      std::abs(pointer_.y - auto_drag_start_.y) < kDragThreshold) {
    return;
  }
  Control* source = auto_drag_source_;
  auto_drag_source_ = nullptr;
  dispatch_target_ = source;
  DragObject* object = source->OnStartDrag();
  if (object != nullptr && dispatch_target_ == source) BeginDrag(*source, *object);
  dispatch_target_ = nullptr;
}

void PointerRouter::MouseLeave() {
  pointer_inside_ = false;
  UpdateHover();
  if (drag_ != nullptr) DragMove();
}

void PointerRouter::MouseWheel(const InputEvent& event) {
  if (!pointer_inside_) return;
  Control* target = capture_ != nullptr ? capture_ : desktop_.ControlAt(pointer_);
  if (target == nullptr) return;
  target->OnMouseWheel(MakeMouseEvent(*target, event), event.wheel);
}

// --- Drag and drop ------------------------------------------------------------------------

void PointerRouter::BeginDrag(Control& source, DragObject& object) {
  if (drag_ != nullptr) CancelDrag();
  if (hints_ != nullptr) hints_->Dismiss();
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

void PointerRouter::DragMove() {
  DragObject* object = drag_;
  if (object == nullptr) return;
  Control* target = pointer_inside_ ? desktop_.ControlAt(pointer_) : nullptr;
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

void PointerRouter::FinishDrag() {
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

PointerShape PointerRouter::pointer_shape() const {
  if (drag_ == nullptr) return PointerShape::kArrow;
  return drag_accepted_ ? PointerShape::kDragAccept : PointerShape::kDragRefuse;
}

void PointerRouter::CancelDrag() {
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

void PointerRouter::Forget(const Control& control) {
  auto forget = [&control](Control*& p) {
    if (p != nullptr && control.Contains(p)) p = nullptr;
  };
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
}

}  // namespace vh
