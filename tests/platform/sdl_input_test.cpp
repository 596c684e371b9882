#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

SDL_Keysym Keysym(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = 0) {
  SDL_Keysym keysym{};
  keysym.scancode = code;
  keysym.sym = sym;
  keysym.mod = mod;
  return keysym;
}

TEST(SdlInputTest, KeysBecomeTheClientsCodes) {
  struct Case {
    const char* name;
    SDL_Keysym keysym;
    KeyCode key;
  };
  // A non-Latin layout gives symbols outside ASCII for the letter and digit keys.
  constexpr SDL_Keycode kHangulSym = 0x3131;
  const Case cases[] = {
      {"letter by the layout", Keysym(SDL_SCANCODE_Q, SDLK_a), KeyCode::kA},
      {"letter by place", Keysym(SDL_SCANCODE_Q, kHangulSym), KeyCode::kQ},
      {"digit by the layout", Keysym(SDL_SCANCODE_1, SDLK_7), KeyCode::k7},
      {"digit by place", Keysym(SDL_SCANCODE_3, kHangulSym), KeyCode::k3},
      {"zero by place", Keysym(SDL_SCANCODE_0, kHangulSym), KeyCode::k0},
      {"punctuation, not a digit", Keysym(SDL_SCANCODE_1, SDLK_EXCLAIM), KeyCode::kNone},
      {"function key", Keysym(SDL_SCANCODE_F5, SDLK_F5), KeyCode::kF5},
      {"pad with Num Lock", Keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), KeyCode::kPad8},
      {"pad without Num Lock", Keysym(SDL_SCANCODE_KP_8, SDLK_KP_8), KeyCode::kUp},
      {"pad five without Num Lock", Keysym(SDL_SCANCODE_KP_5, SDLK_KP_5), KeyCode::kClear},
      {"pad period", Keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), KeyCode::kDelete},
      {"pad enter", Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), KeyCode::kEnter},
      {"right Alt", Keysym(SDL_SCANCODE_RALT, SDLK_RALT), KeyCode::kAlt},
      {"Hangul key", Keysym(SDL_SCANCODE_LANG1, SDLK_UNKNOWN), KeyCode::kHangul},
      {"grave accent", Keysym(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), KeyCode::kGrave},
      {"apostrophe", Keysym(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE), KeyCode::kApostrophe},
      {"unknown", Keysym(SDL_SCANCODE_F20, SDLK_F20), KeyCode::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyNumber(KeyOf(c.keysym)), KeyNumber(c.key));
  }
}

// The numbers the game's key tables give their keys (the server also gets some of them, as
// the code of the key C in message 59).
TEST(SdlInputTest, KeyCodesKeepTheNumbersOfTheKeyTables) {
  const std::pair<KeyCode, uint16_t> table[] = {
      {KeyCode::kEnter, 13},       {KeyCode::kEscape, 27},      {KeyCode::kSpace, 32},
      {KeyCode::kPageUp, 33},      {KeyCode::kPageDown, 34},    {KeyCode::kEnd, 35},
      {KeyCode::kHome, 36},        {KeyCode::kLeft, 37},        {KeyCode::kUp, 38},
      {KeyCode::kRight, 39},       {KeyCode::kDown, 40},        {KeyCode::k1, 49},
      {KeyCode::k8, 56},           {KeyCode::kA, 65},           {KeyCode::kC, 67},
      {KeyCode::kV, 86},           {KeyCode::kZ, 90},           {KeyCode::kF1, 112},
      {KeyCode::kF5, 116},         {KeyCode::kComma, 188},      {KeyCode::kGrave, 192},
      {KeyCode::kApostrophe, 222}, {KeyCode::kImeProcess, 229},
  };
  for (const auto& [key, number] : table) EXPECT_EQ(KeyNumber(key), number);
  EXPECT_EQ(CharacterKey('m'), KeyCode::kM);
  EXPECT_EQ(CharacterKey('!'), KeyCode::kNone);
  EXPECT_EQ(KeyDigit(KeyCode::k0), 0);
  EXPECT_EQ(KeyDigit(KeyCode::kA), -1);
  EXPECT_EQ(FunctionKey(12), KeyCode::kF12);
}

}  // namespace
}  // namespace vh
