#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "platform/cp949.h"
#include "platform/display.h"

namespace vh {

namespace {

// The keys that are the same key whatever the layout, by their place on the keyboard.
struct PlacedKey {
  SDL_Scancode code;
  KeyCode key;
};
constexpr PlacedKey kPlacedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, KeyCode::kBackspace},
    {SDL_SCANCODE_TAB, KeyCode::kTab},
    {SDL_SCANCODE_RETURN, KeyCode::kEnter},
    {SDL_SCANCODE_KP_ENTER, KeyCode::kEnter},
    {SDL_SCANCODE_LSHIFT, KeyCode::kShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::kShift},
    {SDL_SCANCODE_LCTRL, KeyCode::kCtrl},
    {SDL_SCANCODE_RCTRL, KeyCode::kCtrl},
    {SDL_SCANCODE_LALT, KeyCode::kAlt},
    {SDL_SCANCODE_RALT, KeyCode::kAlt},
    {SDL_SCANCODE_PAUSE, KeyCode::kPause},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::kCapsLock},
    // The Korean keyboard's Hangul and Hanja keys.
    {SDL_SCANCODE_LANG1, KeyCode::kHangul},
    {SDL_SCANCODE_LANG2, KeyCode::kHanja},
    {SDL_SCANCODE_ESCAPE, KeyCode::kEscape},
    {SDL_SCANCODE_SPACE, KeyCode::kSpace},
    {SDL_SCANCODE_PAGEUP, KeyCode::kPageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::kPageDown},
    {SDL_SCANCODE_END, KeyCode::kEnd},
    {SDL_SCANCODE_HOME, KeyCode::kHome},
    {SDL_SCANCODE_LEFT, KeyCode::kLeft},
    {SDL_SCANCODE_UP, KeyCode::kUp},
    {SDL_SCANCODE_RIGHT, KeyCode::kRight},
    {SDL_SCANCODE_DOWN, KeyCode::kDown},
    {SDL_SCANCODE_PRINTSCREEN, KeyCode::kPrintScreen},
    {SDL_SCANCODE_INSERT, KeyCode::kInsert},
    {SDL_SCANCODE_DELETE, KeyCode::kDelete},
    {SDL_SCANCODE_LGUI, KeyCode::kLeftMeta},
    {SDL_SCANCODE_RGUI, KeyCode::kRightMeta},
    {SDL_SCANCODE_APPLICATION, KeyCode::kApplication},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyCode::kNumLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyCode::kScrollLock},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::kPadMultiply},
    {SDL_SCANCODE_KP_PLUS, KeyCode::kPadPlus},
    {SDL_SCANCODE_KP_MINUS, KeyCode::kPadMinus},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::kPadDivide},
    {SDL_SCANCODE_SEMICOLON, KeyCode::kSemicolon},
    {SDL_SCANCODE_EQUALS, KeyCode::kEquals},
    {SDL_SCANCODE_COMMA, KeyCode::kComma},
    {SDL_SCANCODE_MINUS, KeyCode::kMinus},
    {SDL_SCANCODE_PERIOD, KeyCode::kPeriod},
    {SDL_SCANCODE_SLASH, KeyCode::kSlash},
    {SDL_SCANCODE_GRAVE, KeyCode::kGrave},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::kLeftBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::kBackslash},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::kRightBracket},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::kApostrophe},
};

// The number pad's digits and its period: with Num Lock off they move the caret instead.
struct PadKey {
  SDL_Scancode code;
  KeyCode on;
  KeyCode off;
};
constexpr PadKey kPadKeys[] = {
    {SDL_SCANCODE_KP_0, KeyCode::kPad0, KeyCode::kInsert},
    {SDL_SCANCODE_KP_1, KeyCode::kPad1, KeyCode::kEnd},
    {SDL_SCANCODE_KP_2, KeyCode::kPad2, KeyCode::kDown},
    {SDL_SCANCODE_KP_3, KeyCode::kPad3, KeyCode::kPageDown},
    {SDL_SCANCODE_KP_4, KeyCode::kPad4, KeyCode::kLeft},
    {SDL_SCANCODE_KP_5, KeyCode::kPad5, KeyCode::kClear},
    {SDL_SCANCODE_KP_6, KeyCode::kPad6, KeyCode::kRight},
    {SDL_SCANCODE_KP_7, KeyCode::kPad7, KeyCode::kHome},
    {SDL_SCANCODE_KP_8, KeyCode::kPad8, KeyCode::kUp},
    {SDL_SCANCODE_KP_9, KeyCode::kPad9, KeyCode::kPageUp},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::kPadPeriod, KeyCode::kDelete},
};

// A symbol outside printable ASCII: the layout gives no Latin character for the key.
bool NonLatin(SDL_Keycode sym) {
  return sym < 0x20 || sym > 0x7E;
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

KeyCode KeyOf(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return CharacterKey(static_cast<char>(sym));
  if (sym >= SDLK_0 && sym <= SDLK_9) return CharacterKey(static_cast<char>(sym));
  const SDL_Scancode code = keysym.scancode;
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z && NonLatin(sym))
    return CharacterKey(static_cast<char>('A' + (code - SDL_SCANCODE_A)));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9 && NonLatin(sym))
    return CharacterKey(static_cast<char>('1' + (code - SDL_SCANCODE_1)));
  if (code == SDL_SCANCODE_0 && NonLatin(sym)) return KeyCode::k0;
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return FunctionKey(1 + (code - SDL_SCANCODE_F1));
  const bool num_lock = (keysym.mod & KMOD_NUM) != 0;
  for (const PadKey& pad : kPadKeys) {
    if (pad.code == code) return num_lock ? pad.on : pad.off;
  }
  for (const PlacedKey& placed : kPlacedKeys) {
    if (placed.code == code) return placed.key;
  }
  return KeyCode::kNone;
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
  event = InputEvent();
  switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      event.key = KeyOf(sdl.key.keysym);
      if (event.key == KeyCode::kNone) return false;
      event.type = sdl.type == SDL_KEYDOWN ? InputEvent::Type::kKeyDown : InputEvent::Type::kKeyUp;
      event.repeat = sdl.key.repeat != 0;
      event.shift = ShiftState(sdl.key.keysym.mod, SDL_GetMouseState(nullptr, nullptr));
      return true;
    }
    case SDL_TEXTINPUT:
      event.type = InputEvent::Type::kText;
      event.text = Utf8ToCp949(sdl.text.text);
      event.shift = ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
      return !event.text.empty();
    case SDL_TEXTEDITING:
      event.type = InputEvent::Type::kComposition;
      event.text = Utf8ToCp949(sdl.edit.text);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!TranslateButton(sdl.button.button, event.button)) return false;
      event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::kMouseDown
                                                   : InputEvent::Type::kMouseUp;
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
      event.shift = ShiftState(SDL_GetModState(), sdl.motion.state);
      return true;
    case SDL_MOUSEWHEEL: {
      int y = sdl.wheel.y;
      if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y == 0) return false;
      event.type = InputEvent::Type::kMouseWheel;
      event.wheel = y > 0 ? 1 : -1;
      event.shift = ShiftState(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
      event.x = last_x_;
      event.y = last_y_;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vh
