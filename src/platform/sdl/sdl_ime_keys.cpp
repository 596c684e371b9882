#include "platform/sdl/sdl_ime_keys.h"

#include <cstring>

#include "platform/ime/ime_engine.h"

namespace vh {

namespace {

// The US layout's shifted characters of the keys that are not letters.
char Shifted(char c) {
  static constexpr char kPlain[] = "1234567890-=[]\\;',./`";
  static constexpr char kShift[] = "!@#$%^&*()_+{}|:\"<>?~";
  const char* at = std::strchr(kPlain, c);
  return at != nullptr && c != '\0' ? kShift[at - kPlain] : c;
}

struct Special {
  SDL_Scancode code;
  uint32_t keysym;
};

// Keys without a character: their X keysyms.
constexpr Special kSpecials[] = {
    {SDL_SCANCODE_BACKSPACE, 0xff08},    {SDL_SCANCODE_TAB, 0xff09},
    {SDL_SCANCODE_RETURN, 0xff0d},       {SDL_SCANCODE_PAUSE, 0xff13},
    {SDL_SCANCODE_SCROLLLOCK, 0xff14},   {SDL_SCANCODE_ESCAPE, 0xff1b},
    {SDL_SCANCODE_HOME, 0xff50},         {SDL_SCANCODE_LEFT, 0xff51},
    {SDL_SCANCODE_UP, 0xff52},           {SDL_SCANCODE_RIGHT, 0xff53},
    {SDL_SCANCODE_DOWN, 0xff54},         {SDL_SCANCODE_PAGEUP, 0xff55},
    {SDL_SCANCODE_PAGEDOWN, 0xff56},     {SDL_SCANCODE_END, 0xff57},
    {SDL_SCANCODE_INSERT, 0xff63},       {SDL_SCANCODE_APPLICATION, 0xff67},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0xff7f}, {SDL_SCANCODE_KP_ENTER, 0xff8d},
    {SDL_SCANCODE_LSHIFT, 0xffe1},       {SDL_SCANCODE_RSHIFT, 0xffe2},
    {SDL_SCANCODE_LCTRL, 0xffe3},        {SDL_SCANCODE_RCTRL, 0xffe4},
    {SDL_SCANCODE_CAPSLOCK, 0xffe5},     {SDL_SCANCODE_LALT, 0xffe9},
    {SDL_SCANCODE_RALT, 0xffea},         {SDL_SCANCODE_LGUI, 0xffeb},
    {SDL_SCANCODE_RGUI, 0xffec},         {SDL_SCANCODE_DELETE, 0xffff},
    {SDL_SCANCODE_LANG1, 0xff31},        {SDL_SCANCODE_LANG2, 0xff34},
};

// evdev key numbers of the keys of a PC keyboard, by SDL scancode.
uint32_t EvdevCode(SDL_Scancode code) {
  // Letters A..Z and the digit row 1..0 follow the keyboard's rows, not the alphabet.
  static constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return kLetters[code - SDL_SCANCODE_A];
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return 2 + (code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) return 59 + (code - SDL_SCANCODE_F1);
  static constexpr struct {
    SDL_Scancode code;
    uint8_t evdev;
  } kOthers[] = {
      {SDL_SCANCODE_ESCAPE, 1},        {SDL_SCANCODE_MINUS, 12},
      {SDL_SCANCODE_EQUALS, 13},       {SDL_SCANCODE_BACKSPACE, 14},
      {SDL_SCANCODE_TAB, 15},          {SDL_SCANCODE_LEFTBRACKET, 26},
      {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},
      {SDL_SCANCODE_LCTRL, 29},        {SDL_SCANCODE_SEMICOLON, 39},
      {SDL_SCANCODE_APOSTROPHE, 40},   {SDL_SCANCODE_GRAVE, 41},
      {SDL_SCANCODE_LSHIFT, 42},       {SDL_SCANCODE_BACKSLASH, 43},
      {SDL_SCANCODE_COMMA, 51},        {SDL_SCANCODE_PERIOD, 52},
      {SDL_SCANCODE_SLASH, 53},        {SDL_SCANCODE_RSHIFT, 54},
      {SDL_SCANCODE_LALT, 56},         {SDL_SCANCODE_SPACE, 57},
      {SDL_SCANCODE_CAPSLOCK, 58},     {SDL_SCANCODE_NUMLOCKCLEAR, 69},
      {SDL_SCANCODE_SCROLLLOCK, 70},   {SDL_SCANCODE_F11, 87},
      {SDL_SCANCODE_F12, 88},          {SDL_SCANCODE_KP_ENTER, 96},
      {SDL_SCANCODE_RCTRL, 97},        {SDL_SCANCODE_RALT, 100},
      {SDL_SCANCODE_HOME, 102},        {SDL_SCANCODE_UP, 103},
      {SDL_SCANCODE_PAGEUP, 104},      {SDL_SCANCODE_LEFT, 105},
      {SDL_SCANCODE_RIGHT, 106},       {SDL_SCANCODE_END, 107},
      {SDL_SCANCODE_DOWN, 108},        {SDL_SCANCODE_PAGEDOWN, 109},
      {SDL_SCANCODE_INSERT, 110},      {SDL_SCANCODE_DELETE, 111},
      {SDL_SCANCODE_PAUSE, 119},       {SDL_SCANCODE_LANG1, 122},
      {SDL_SCANCODE_LANG2, 123},       {SDL_SCANCODE_LGUI, 125},
      {SDL_SCANCODE_RGUI, 126},        {SDL_SCANCODE_APPLICATION, 127},
      {SDL_SCANCODE_KP_MULTIPLY, 55},  {SDL_SCANCODE_KP_7, 71},
      {SDL_SCANCODE_KP_8, 72},         {SDL_SCANCODE_KP_9, 73},
      {SDL_SCANCODE_KP_MINUS, 74},     {SDL_SCANCODE_KP_4, 75},
      {SDL_SCANCODE_KP_5, 76},         {SDL_SCANCODE_KP_6, 77},
      {SDL_SCANCODE_KP_PLUS, 78},      {SDL_SCANCODE_KP_1, 79},
      {SDL_SCANCODE_KP_2, 80},         {SDL_SCANCODE_KP_3, 81},
      {SDL_SCANCODE_KP_0, 82},         {SDL_SCANCODE_KP_PERIOD, 83},
      {SDL_SCANCODE_KP_DIVIDE, 98},
  };
  for (const auto& other : kOthers) {
    if (other.code == code) return other.evdev;
  }
  return 0;
}

// The number pad's keysyms: digits and the decimal point with Num Lock on, the operators always.
uint32_t PadKeysym(SDL_Scancode code, bool num_lock) {
  if (num_lock && code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
    return 0xffb1 + (code - SDL_SCANCODE_KP_1);
  }
  if (num_lock && code == SDL_SCANCODE_KP_0) return 0xffb0;
  if (num_lock && code == SDL_SCANCODE_KP_PERIOD) return 0xffae;
  switch (code) {
    case SDL_SCANCODE_KP_MULTIPLY:
      return 0xffaa;
    case SDL_SCANCODE_KP_PLUS:
      return 0xffab;
    case SDL_SCANCODE_KP_MINUS:
      return 0xffad;
    case SDL_SCANCODE_KP_DIVIDE:
      return 0xffaf;
    default:
      return 0;
  }
}

}  // namespace

XKey XKeyOf(const SDL_Keysym& keysym) {
  XKey key;
  const Uint16 mod = keysym.mod;
  if ((mod & KMOD_SHIFT) != 0) key.state |= kXShiftMask;
  if ((mod & KMOD_CAPS) != 0) key.state |= kXLockMask;
  if ((mod & KMOD_CTRL) != 0) key.state |= kXControlMask;
  if ((mod & KMOD_ALT) != 0) key.state |= kXMod1Mask;
  if ((mod & KMOD_NUM) != 0) key.state |= kXMod2Mask;
  if ((mod & KMOD_GUI) != 0) key.state |= kXMod4Mask;
  key.keycode = EvdevCode(keysym.scancode);
  const SDL_Keycode sym = keysym.sym;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  if (sym >= SDLK_a && sym <= SDLK_z) {
    const bool upper = shift != ((mod & KMOD_CAPS) != 0);
    key.keysym = static_cast<uint32_t>(upper ? sym - 'a' + 'A' : sym);
  } else if (sym >= 0x20 && sym < 0x7F) {
    key.keysym = static_cast<uint32_t>(shift ? Shifted(static_cast<char>(sym)) : sym);
  } else if (const uint32_t pad = PadKeysym(keysym.scancode, (mod & KMOD_NUM) != 0); pad != 0) {
    key.keysym = pad;
  } else {
    for (const Special& special : kSpecials) {
      if (special.code == keysym.scancode) key.keysym = special.keysym;
    }
  }
  return key;
}

std::string TypedText(const XKey& key) {
  if ((key.state & (kXControlMask | kXMod1Mask)) != 0) return {};
  // The number pad's keysyms lie 0xff80 above the characters they type.
  const uint32_t c =
      key.keysym >= 0xffaa && key.keysym <= 0xffb9 ? key.keysym - 0xff80 : key.keysym;
  if (c < 0x20 || c >= 0x7F) return {};
  return std::string(1, static_cast<char>(c));
}

}  // namespace vh
