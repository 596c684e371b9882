#pragma once
#include "protocol/out_message.h"
#include "ui/toolkit/events.h"

namespace vh {

// What the bottom panel needs of the main window and the other panels. The client wires it to
// TFrmZnMain (SendData), the game view's key handlers, the inventory and the help panel.
class BottomPanelHost {
 public:
  virtual ~BottomPanelHost() = default;
  // Queued for the next flush; dropped while not connected.
  virtual void SendData(const OutMessage& message) = 0;
  // The main window's key handlers (EdFocusKeyDown, EdFocusKeyPress, EdFocusKeyUp), run as if
  // the key had been pressed on the game view.
  virtual void KeyDown(KeyEvent& e) = 0;
  virtual void KeyPress(KeyPressEvent& e) = 0;
  virtual void KeyUp(KeyEvent& e) = 0;
  // The keyboard goes back to the main window's EdFocus.
  virtual void FocusGameView() = 0;
  // The input method's conversion mode: Hangul, or alphanumeric.
  virtual void SetHangulMode(bool hangul) = 0;
  // The inventory's storage panel (ToggleStorage).
  virtual void ToggleStorage() = 0;
  // The help panel's chat history page (ToggleChatHistory).
  virtual void ToggleChatHistory() = 0;
};

}  // namespace vh
