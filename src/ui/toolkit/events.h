#pragma once
#include "platform/input_event.h"

#include <cstdint>

namespace vh {

// A pointer event as a control sees it: (x, y) relative to the control's top-left corner
// (outside the control while it holds the capture), screen position beside it.
struct MouseEvent {
  int x = 0;
  int y = 0;
  int screen_x = 0;
  int screen_y = 0;
  MouseButton button = MouseButton::kLeft;
  uint8_t shift = 0;   // ShiftFlags, buttons held included
  uint8_t clicks = 1;  // 2 on the second press of a double-click
};

// Key down or key up. A handler that sets handled stops the
// key there: a form's key preview that handles a key keeps it from the focused control.
struct KeyEvent {
  KeyCode key = KeyCode::kNone;
  uint8_t shift = 0;  // ShiftFlags
  bool repeat = false;
  bool handled = false;
};

// One single-byte character typed: printable ASCII from the input method's text, and the
// control characters Backspace (8), Tab (9), Enter (13) and Escape (27) from their keys.
// Setting handled swallows the character: it reaches no further handler and no text.
struct KeyPressEvent {
  char ch = 0;
  uint8_t shift = 0;
  bool handled = false;
};

// Where a drag stands relative to the control asked whether it accepts the drag object.
enum class DragState : uint8_t { kEnter, kMove, kLeave };

}  // namespace vh
