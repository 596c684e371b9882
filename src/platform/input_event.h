#pragma once
#include <cstdint>
#include <string>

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

// One event from the machine, already translated into the client's terms: key codes are
// Windows virtual-key codes, text is code page 949, positions are screen pixels of the
// 640 x 480 frame (the platform undoes its window scaling).
struct InputEvent {
  enum class Type : uint8_t {
    kNone,
    kKeyDown,      // key: virtual-key code; repeat set for auto-repeat
    kKeyUp,        // key: virtual-key code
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
  uint16_t key = 0;
  bool repeat = false;
  uint8_t shift = 0;  // ShiftFlags
  MouseButton button = MouseButton::kLeft;
  uint8_t clicks = 0;
  int x = 0;
  int y = 0;
  int wheel = 0;
  std::string text;
};

// Windows virtual-key codes used by the client.
namespace vk {
inline constexpr uint16_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                          kMenu = 0x12, kPause = 0x13, kCapital = 0x14, kHangul = 0x15,
                          kHanja = 0x19, kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22,
                          kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27,
                          kDown = 0x28, kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E,
                          kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D,
                          kDecimal = 0x6E, kDivide = 0x6F, kF1 = 0x70;
// Letters and digits are their ASCII upper-case codes ('A'..'Z', '0'..'9').
}  // namespace vk

}  // namespace vh
