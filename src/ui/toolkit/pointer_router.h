#pragma once
#include "platform/display.h"
#include "platform/input_event.h"
#include "ui/toolkit/events.h"
#include "ui/toolkit/geometry.h"

#include <cstdint>

namespace vh {

class Control;
class Desktop;
class DragObject;
class HintLayer;

// The pointer of a desktop: the control under it, capture, clicks, the wheel, the right
// button's popup menus, and drag and drop.
//
// A press captures the pointer for the control under it until every button is released: moves
// and the release go to that control even when the pointer has left it. A left release over the
// pressed control is a click (before its mouse-up); the second press of a double-click on the
// same control is a double-click and makes no click. Enter and leave follow the control under
// the pointer, capture or not. A right press and release over a control that names a popup menu
// opens it at the pointer.
//
// A drag, once begun, replaces the capture: the control under the pointer is asked whether it
// accepts the drag object, the left release drops it there (or nowhere). While a drag runs the
// pointer shape says whether the control under it would take the drop.
class PointerRouter {
 public:
  explicit PointerRouter(Desktop& desktop) : desktop_(desktop) {}

  // Told of the hint pop-up once there is one (null: none).
  void set_hints(HintLayer* hints) { hints_ = hints; }

  Point pointer() const { return pointer_; }
  Control* hovered() const { return hover_; }
  Control* captured() const { return capture_; }

  void MouseDown(const InputEvent& event);
  void MouseUp(const InputEvent& event);
  void MouseMove(const InputEvent& event);
  void MouseWheel(const InputEvent& event);
  void MouseLeave();
  // A pointer event an open popup menu takes: only the position and the buttons are noted
  // (a button pressed before the menu opened is let go, so nothing stays captured).
  void TrackUnderPopup(const InputEvent& event);
  // Enter and leave for the control now under the pointer.
  void UpdateHover();

  // Begins dragging object from source; the left button's release drops it. The press that
  // started it makes no click.
  void BeginDrag(Control& source, DragObject& object);
  void CancelDrag();
  DragObject* drag_object() const { return drag_; }
  Control* drag_target() const { return drag_target_; }
  bool drag_accepted() const { return drag_accepted_; }
  PointerShape pointer_shape() const;

  // control (with everything below it) leaves the tree: every reference to it is dropped
  // without events; a drag from it ends.
  void Forget(const Control& control);

 private:
  // Pointer position and the control under it, from any pointer event.
  void TrackPointer(const InputEvent& event);
  void MaybeStartAutomaticDrag();
  MouseEvent MakeMouseEvent(const Control& target, const InputEvent& event) const;
  MouseEvent PointerEvent(const Control& target) const;
  void DragMove();
  void FinishDrag();

  Desktop& desktop_;
  HintLayer* hints_ = nullptr;
  Point pointer_;
  bool pointer_inside_ = false;
  uint8_t buttons_held_ = 0;  // bit per MouseButton
  Control* hover_ = nullptr;
  Control* capture_ = nullptr;
  Control* pressed_ = nullptr;        // left press that may become a click
  Control* right_pressed_ = nullptr;  // right press that may become a context menu
  Control* last_left_press_ = nullptr;
  Control* auto_drag_source_ = nullptr;
  Point auto_drag_start_;
  // The control an event is being delivered to; cleared when a handler destroys it, so the rest
  // of that event's delivery stops.
  Control* dispatch_target_ = nullptr;
  DragObject* drag_ = nullptr;
  Control* drag_source_ = nullptr;
  Control* drag_target_ = nullptr;
  bool drag_accepted_ = false;
};

}  // namespace vh
