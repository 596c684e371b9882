#pragma once
#include "ui/toolkit/drag_object.h"
#include "ui/toolkit/events.h"

#include <functional>
#include <string>

namespace vh {

class Control;
class Painter;

// Handlers a panel binds to a control without deriving from it, as in `button.handlers.click =
// [this] { ... };`. A control's event function runs the control's own handling first and then
// the handler; a control that derives and overrides an event calls the base to keep this.
struct ControlHandlers {
  std::function<void(Painter&)> paint;  // after the control painted itself
  std::function<void(const MouseEvent&)> mouse_down;
  std::function<void(const MouseEvent&)> mouse_up;
  std::function<void(const MouseEvent&)> mouse_move;
  std::function<void(const MouseEvent&, int delta)> mouse_wheel;
  std::function<void()> click;
  std::function<void()> double_click;
  std::function<void(const MouseEvent&)> context_menu;
  std::function<void()> mouse_enter;
  std::function<void()> mouse_leave;
  std::function<void(KeyEvent&)> key_down;
  std::function<void(KeyEvent&)> key_up;
  std::function<void(KeyPressEvent&)> key_press;
  std::function<void(const std::string& cp949)> text;
  std::function<void(const std::string& cp949)> composition;
  std::function<void()> focus;
  std::function<void()> blur;
  std::function<void()> show;
  std::function<void()> hide;
  std::function<DragObject*()> start_drag;
  std::function<bool(DragObject&, const MouseEvent&, DragState)> drag_over;
  std::function<void(DragObject&, const MouseEvent&)> drag_drop;
  std::function<void(DragObject&, Control* target)> end_drag;
};

}  // namespace vh
