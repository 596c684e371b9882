/*
 * Turns SDL key, text and mouse events into the client's InputEvent, with Windows key codes and
 * frame positions. InputTranslator::Translate branches on the event type: key events go through
 * VirtualKey, which tries the layout's symbol, then the key's position, then the number pad and
 * the remaining keys, and a code of 0 drops the event. Text passes through Utf8ToCp949. Button and
 * motion positions are clamped and remembered, because a wheel event is given the last one. In
 * stretch mode positions must have gone through SdlDisplay::ToFrame before they arrive here.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "platform/cp949.h"
#include "platform/display.h"

namespace vh {

namespace {

// Returns 0 for a key outside the pad, which VirtualKey takes as the sign to go on to OtherKey.
// The digit found indexes kMoves, so its order matters: the pad's 7 with Num Lock off reads
// kMoves[7], kHome.
uint16_t NumpadKey(SDL_Scancode code, bool num_lock) {
  // With Num Lock off the pad's keys move the caret, as on Windows.
  static constexpr uint16_t kMoves[10] = {vk::kInsert, vk::kEnd,  vk::kDown,  vk::kNext,
                                          vk::kLeft,   0x0C,      vk::kRight, vk::kHome,
                                          vk::kUp,     vk::kPrior};
  int digit = -1;
  // SDL numbers the pad's keys 1 to 9 and then 0, so 0 needs its own test and 1 to 9 can be
  // computed.
  if (code == SDL_SCANCODE_KP_0) {
    digit = 0;
  } else if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
    digit = code - SDL_SCANCODE_KP_1 + 1;
  }
  if (digit >= 0) return num_lock ? static_cast<uint16_t>(vk::kNumpad0 + digit) : kMoves[digit];
  // Apart from the period, these keys give the same code whatever Num Lock says.
  switch (code) {
    case SDL_SCANCODE_KP_PERIOD:
      return num_lock ? vk::kDecimal : vk::kDelete;
    case SDL_SCANCODE_KP_MULTIPLY:
      return vk::kMultiply;
    case SDL_SCANCODE_KP_PLUS:
      return vk::kAdd;
    case SDL_SCANCODE_KP_MINUS:
      return vk::kSubtract;
    case SDL_SCANCODE_KP_DIVIDE:
      return vk::kDivide;
    case SDL_SCANCODE_KP_ENTER:
      return vk::kReturn;
    default:
      return 0;
  }
}

// Goes by position alone, so the layout plays no part here. Left and right Shift, Ctrl and Alt
// each merge into one code: with both Shifts held, letting go of one already sends a key-up for
// kShift.
uint16_t OtherKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_BACKSPACE:
      return vk::kBack;
    case SDL_SCANCODE_TAB:
      return vk::kTab;
    case SDL_SCANCODE_RETURN:
      return vk::kReturn;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return vk::kShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return vk::kControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return vk::kMenu;
    case SDL_SCANCODE_PAUSE:
      return vk::kPause;
    case SDL_SCANCODE_CAPSLOCK:
      return vk::kCapital;
    case SDL_SCANCODE_LANG1:
      return vk::kHangul;
    case SDL_SCANCODE_LANG2:
      return vk::kHanja;
    case SDL_SCANCODE_ESCAPE:
      return vk::kEscape;
    case SDL_SCANCODE_SPACE:
      return vk::kSpace;
    case SDL_SCANCODE_PAGEUP:
      return vk::kPrior;
    case SDL_SCANCODE_PAGEDOWN:
      return vk::kNext;
    case SDL_SCANCODE_END:
      return vk::kEnd;
    case SDL_SCANCODE_HOME:
      return vk::kHome;
    case SDL_SCANCODE_LEFT:
      return vk::kLeft;
    case SDL_SCANCODE_UP:
      return vk::kUp;
    case SDL_SCANCODE_RIGHT:
      return vk::kRight;
    case SDL_SCANCODE_DOWN:
      return vk::kDown;
    case SDL_SCANCODE_PRINTSCREEN:
      return vk::kSnapshot;
    case SDL_SCANCODE_INSERT:
      return vk::kInsert;
    case SDL_SCANCODE_DELETE:
      return vk::kDelete;
    case SDL_SCANCODE_LGUI:
      return 0x5B;
    case SDL_SCANCODE_RGUI:
      return 0x5C;
    case SDL_SCANCODE_APPLICATION:
      return 0x5D;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return 0x90;
    case SDL_SCANCODE_SCROLLLOCK:
      return 0x91;
    // The punctuation keys of a US layout (Windows "OEM" codes).
    case SDL_SCANCODE_SEMICOLON:
      return 0xBA;
    case SDL_SCANCODE_EQUALS:
      return 0xBB;
    case SDL_SCANCODE_COMMA:
      return 0xBC;
    case SDL_SCANCODE_MINUS:
      return 0xBD;
    case SDL_SCANCODE_PERIOD:
      return 0xBE;
    case SDL_SCANCODE_SLASH:
      return 0xBF;
    case SDL_SCANCODE_GRAVE:
      return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET:
      return 0xDB;
    case SDL_SCANCODE_BACKSLASH:
      return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 0xDD;
    case SDL_SCANCODE_APOSTROPHE:
      return 0xDE;
    default:
      return 0;
  }
}

// A position outside the frame lands on its nearest edge: x = 700 becomes 639, x = -5 becomes 0.
int ClampX(int x) {
  return std::clamp(x, 0, kScreenWidth - 1);
}
int ClampY(int y) {
  return std::clamp(y, 0, kScreenHeight - 1);
}

// Leaves out unchanged for a button it does not know, and Translate then drops the event.
bool TranslateButton(Uint8 button, MouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::kLeft;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::kRight;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::kMiddle;
      return true;
    default:
      return false;
  }
}

}  // namespace

uint16_t VirtualKey(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  // The layout's symbol comes first: on a French keyboard the key in the US Q position reports 'a'
  // and gives 'A'. SDL reports letters in lower case, while the virtual-key codes are the
  // capitals.
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint16_t>('A' + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<uint16_t>('0' + (sym - SDLK_0));
  const SDL_Scancode code = keysym.scancode;
  // For layouts without Latin letters. A Cyrillic symbol such as 0x444 lies above 0x7E, so the key
  // in the A position still gives 'A' and shortcuts keep working.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z &&
      (sym < 0x20 || sym > 0x7E || (sym >= SDLK_a && sym <= SDLK_z))) {
    return static_cast<uint16_t>('A' + (code - SDL_SCANCODE_A));
  }
  // The same fallback for the digit row: symbol 0xE9 on the key in the 2 position gives '2'. SDL
  // places 0 after 9, so 0 is tested separately.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9 && (sym < 0x20 || sym > 0x7E)) {
    return static_cast<uint16_t>('1' + (code - SDL_SCANCODE_1));
  }
  if (code == SDL_SCANCODE_0 && (sym < 0x20 || sym > 0x7E)) return '0';
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<uint16_t>(vk::kF1 + (code - SDL_SCANCODE_F1));
  }
  // Num Lock is read from the event's own modifiers, as it stood when the key was pressed or
  // released.
  if (const uint16_t pad = NumpadKey(code, (keysym.mod & KMOD_NUM) != 0); pad != 0) return pad;
  return OtherKey(code);
}

// The buttons argument is a mask as SDL_GetMouseState returns it, not a button number. Either the
// left or the right key of a pair sets its flag.
uint8_t ShiftState(Uint16 mod, Uint32 buttons) {
  uint8_t flags = 0;
  if ((mod & KMOD_SHIFT) != 0) flags |= kShift;
  if ((mod & KMOD_ALT) != 0) flags |= kAlt;
  if ((mod & KMOD_CTRL) != 0) flags |= kCtrl;
  if ((buttons & SDL_BUTTON_LMASK) != 0) flags |= kLeftButton;
  if ((buttons & SDL_BUTTON_RMASK) != 0) flags |= kRightButton;
  if ((buttons & SDL_BUTTON_MMASK) != 0) flags |= kMiddleButton;
  return flags;
}

bool InputTranslator::Translate(const SDL_Event& sdl, InputEvent& event) {
  // Cleared before anything is decided, so the caller's old event is lost even when the result is
  // false.
  event = InputEvent();
  switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      event.key = VirtualKey(sdl.key.keysym);
      if (event.key == 0) return false;
      event.type = sdl.type == SDL_KEYDOWN ? InputEvent::Type::kKeyDown : InputEvent::Type::kKeyUp;
      event.repeat = sdl.key.repeat != 0;
      event.shift = ShiftState(sdl.key.keysym.mod, SDL_GetMouseState(nullptr, nullptr));
      return true;
    }
    case SDL_TEXTINPUT:
      event.type = InputEvent::Type::kText;
      event.text = Utf8ToCp949(sdl.text.text);
      event.shift = ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
      // Text that converts to nothing is not worth an event.
      return !event.text.empty();
    case SDL_TEXTEDITING:
      event.type = InputEvent::Type::kComposition;
      event.text = Utf8ToCp949(sdl.edit.text);
      // Unlike typed text, an empty composition is passed on: it tells the client that the text
      // being composed is gone.
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!TranslateButton(sdl.button.button, event.button)) return false;
      event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::kMouseDown
                                                   : InputEvent::Type::kMouseUp;
      // The clamped value is what gets stored, so a later wheel event also lies inside the frame.
      event.x = last_x_ = ClampX(sdl.button.x);
      event.y = last_y_ = ClampY(sdl.button.y);
      // Every second press of a series counts as a double-click, as on Windows.
      event.clicks = sdl.type == SDL_MOUSEBUTTONDOWN ? (sdl.button.clicks % 2 == 0 ? 2 : 1) : 1;
      event.shift = ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
      return true;
    }
    case SDL_MOUSEMOTION:
      event.type = InputEvent::Type::kMouseMove;
      event.x = last_x_ = ClampX(sdl.motion.x);
      event.y = last_y_ = ClampY(sdl.motion.y);
      // The motion event carries its own button mask, which belongs to the moment of the move;
      // asking SDL now could give a later state.
      event.shift = ShiftState(SDL_GetModState(), sdl.motion.state);
      return true;
    case SDL_MOUSEWHEEL: {
      int y = sdl.wheel.y;
      // A flipped wheel reports the opposite sign, so it is turned back before the direction is
      // read.
      if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y == 0) return false;
      event.type = InputEvent::Type::kMouseWheel;
      // Only the direction survives: a scroll of 3 steps in one SDL event still gives a single
      // event with wheel 1.
      event.wheel = y > 0 ? 1 : -1;
      event.shift = ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
      // Before the first motion or button event this is 0, 0.
      event.x = last_x_;
      event.y = last_y_;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vh
