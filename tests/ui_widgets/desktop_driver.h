#pragma once
// Real input events for a desktop, as the platform sends them.
#include "platform/input_event.h"
#include "ui/toolkit/desktop.h"

#include <string>

namespace vh::testing {

class DesktopDriver {
 public:
  explicit DesktopDriver(Desktop& desktop) : desktop_(desktop) {}

  void Move(int x, int y) { Send(Pointer(InputEvent::Type::kMouseMove, x, y)); }
  void Down(int x, int y, MouseButton button = MouseButton::kLeft, uint8_t clicks = 1) {
    InputEvent e = Pointer(InputEvent::Type::kMouseDown, x, y);
    e.button = button;
    e.clicks = clicks;
    Send(e);
  }
  void Up(int x, int y, MouseButton button = MouseButton::kLeft) {
    InputEvent e = Pointer(InputEvent::Type::kMouseUp, x, y);
    e.button = button;
    Send(e);
  }
  void Click(int x, int y, MouseButton button = MouseButton::kLeft) {
    Move(x, y);
    Down(x, y, button);
    Up(x, y, button);
  }
  void DoubleClick(int x, int y) {
    Click(x, y);
    Down(x, y, MouseButton::kLeft, 2);
    Up(x, y);
  }
  void Wheel(int x, int y, int delta) {
    Move(x, y);
    InputEvent e = Pointer(InputEvent::Type::kMouseWheel, x, y);
    e.wheel = delta;
    Send(e);
  }
  void KeyDown(KeyCode key, uint8_t shift = 0) {
    Send(Key(InputEvent::Type::kKeyDown, key, shift));
  }
  void KeyUp(KeyCode key, uint8_t shift = 0) { Send(Key(InputEvent::Type::kKeyUp, key, shift)); }
  void Press(KeyCode key, uint8_t shift = 0) {
    KeyDown(key, shift);
    KeyUp(key, shift);
  }
  // Committed text of the input method (code page 949).
  void Type(const std::string& cp949) { Send(Text(InputEvent::Type::kText, cp949)); }
  void Compose(const std::string& cp949) { Send(Text(InputEvent::Type::kComposition, cp949)); }

 private:
  static InputEvent Pointer(InputEvent::Type type, int x, int y) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
  }
  static InputEvent Key(InputEvent::Type type, KeyCode key, uint8_t shift) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.shift = shift;
    return e;
  }
  static InputEvent Text(InputEvent::Type type, const std::string& text) {
    InputEvent e;
    e.type = type;
    e.text = text;
    return e;
  }
  void Send(const InputEvent& e) { desktop_.Dispatch(e); }

  Desktop& desktop_;
};

}  // namespace vh::testing
