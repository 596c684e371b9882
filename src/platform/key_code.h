#pragma once
#include <cstdint>

namespace vh {

// The client's own codes for the keys it knows. The values are the numbers of the key
// tables the game's rules were written with: letters and digits are their ASCII upper-case
// codes, and the others keep the numbers those tables give them. The platform layer makes
// them from the machine's keys in one place (platform/sdl/sdl_input.cpp); kNone is a key the
// client has no use for.
enum class KeyCode : uint16_t {
  kNone = 0,
  kBackspace = 0x08,
  kTab = 0x09,
  kClear = 0x0C,  // the number pad's 5 with Num Lock off
  kEnter = 0x0D,
  kShift = 0x10,
  kCtrl = 0x11,
  kAlt = 0x12,
  kPause = 0x13,
  kCapsLock = 0x14,
  kHangul = 0x15,
  kHanja = 0x19,
  kEscape = 0x1B,
  kSpace = 0x20,
  kPageUp = 0x21,
  kPageDown = 0x22,
  kEnd = 0x23,
  kHome = 0x24,
  kLeft = 0x25,
  kUp = 0x26,
  kRight = 0x27,
  kDown = 0x28,
  kPrintScreen = 0x2C,
  kInsert = 0x2D,
  kDelete = 0x2E,
  k0 = '0',
  k1,
  k2,
  k3,
  k4,
  k5,
  k6,
  k7,
  k8,
  k9,
  kA = 'A',
  kB,
  kC,
  kD,
  kE,
  kF,
  kG,
  kH,
  kI,
  kJ,
  kK,
  kL,
  kM,
  kN,
  kO,
  kP,
  kQ,
  kR,
  kS,
  kT,
  kU,
  kV,
  kW,
  kX,
  kY,
  kZ,
  kLeftMeta = 0x5B,
  kRightMeta = 0x5C,
  kApplication = 0x5D,
  kPad0 = 0x60,
  kPad1,
  kPad2,
  kPad3,
  kPad4,
  kPad5,
  kPad6,
  kPad7,
  kPad8,
  kPad9,
  kPadMultiply = 0x6A,
  kPadPlus = 0x6B,
  kPadMinus = 0x6D,
  kPadPeriod = 0x6E,
  kPadDivide = 0x6F,
  kF1 = 0x70,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kNumLock = 0x90,
  kScrollLock = 0x91,
  // The punctuation keys, by their place on a US keyboard.
  kSemicolon = 0xBA,
  kEquals = 0xBB,
  kComma = 0xBC,
  kMinus = 0xBD,
  kPeriod = 0xBE,
  kSlash = 0xBF,
  kGrave = 0xC0,
  kLeftBracket = 0xDB,
  kBackslash = 0xDC,
  kRightBracket = 0xDD,
  kApostrophe = 0xDE,
  // The input method is composing; the key itself means nothing.
  kImeProcess = 0xE5,
};

// The number of a key in the key tables.
constexpr uint16_t KeyNumber(KeyCode key) {
  return static_cast<uint16_t>(key);
}

// The key of a letter 'A'..'Z' (either case) or a digit '0'..'9'; kNone for anything else.
constexpr KeyCode CharacterKey(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return static_cast<KeyCode>(ch);
  return KeyCode::kNone;
}

// The digit of a key of the digit row, or -1.
constexpr int KeyDigit(KeyCode key) {
  return key >= KeyCode::k0 && key <= KeyCode::k9 ? KeyNumber(key) - KeyNumber(KeyCode::k0) : -1;
}

// Function key n (1..12).
constexpr KeyCode FunctionKey(int n) {
  return static_cast<KeyCode>(KeyNumber(KeyCode::kF1) + n - 1);
}

}  // namespace vh
