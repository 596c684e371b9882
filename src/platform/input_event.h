#pragma once
#include <cstdint>
#include <string>

#include "platform/key_code.h"

namespace vh {

// Shift/Alt/Ctrl state and mouse buttons held, as bit flags.
enum ShiftFlags : uint8_t {
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
  kLeftButton = 8,
  kRightButton = 16,
  kMiddleButton = 32,
};

enum class MouseButton : uint8_t { kLeft, kRight, kMiddle };

// One event from the machine, already translated into the client's terms: keys are the
// client's own key codes, text is code page 949, positions are screen pixels of the
// 640 x 480 frame (the platform undoes its window scaling).
struct InputEvent {
  enum class Type : uint8_t {
    kNone,
    kKeyDown,      // key; repeat set for auto-repeat
    kKeyUp,        // key
    kText,         // text: committed characters (code page 949)
    kComposition,  // text: the input method's open composition ("" when it closes)
    kMouseDown,    // button, x, y, clicks (2 for the second press of a double-click)
    kMouseUp,      // button, x, y
    kMouseMove,    // x, y
    kMouseWheel,   // wheel: +1 away from the user, -1 toward
    kMouseLeave,   // the pointer left the window
    kMinimized,
    kRestored,
    kExposed,  // the window must be presented again
    kQuit,     // the user closed the window
  };
  Type type = Type::kNone;
  KeyCode key = KeyCode::kNone;
  bool repeat = false;
  uint8_t shift = 0;  // ShiftFlags
  MouseButton button = MouseButton::kLeft;
  uint8_t clicks = 0;
  int x = 0;
  int y = 0;
  int wheel = 0;
  std::string text;
};

}  // namespace vh
