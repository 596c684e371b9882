#include "platform/sdl/sdl_ime_keys.h"

#include <gtest/gtest.h>

#include "platform/ime/ime_engine.h"

namespace vh {
namespace {

SDL_Keysym Key(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym keysym{};
  keysym.scancode = code;
  keysym.sym = sym;
  keysym.mod = mod;
  return keysym;
}

// The Hangul engines find the jamo from the key's number (its place on the keyboard), and the
// client types the keysym's character when the engine leaves the key alone.
TEST(SdlImeKeysTest, KeysAsTheInputMethodBusesDescribeThem) {
  struct Case {
    const char* name;
    SDL_Keysym key;
    uint32_t keysym;
    uint32_t keycode;
    uint32_t state;
    const char* text;
  };
  const Case cases[] = {
      {"r", Key(SDL_SCANCODE_R, SDLK_r), 'r', 19, 0, "r"},
      {"k", Key(SDL_SCANCODE_K, SDLK_k), 'k', 37, 0, "k"},
      {"s", Key(SDL_SCANCODE_S, SDLK_s), 's', 31, 0, "s"},
      {"Shift+r", Key(SDL_SCANCODE_R, SDLK_r, KMOD_LSHIFT), 'R', 19, kXShiftMask, "R"},
      {"Caps Lock r", Key(SDL_SCANCODE_R, SDLK_r, KMOD_CAPS), 'R', 19, kXLockMask, "R"},
      {"Shift+1", Key(SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT), '!', 2, kXShiftMask, "!"},
      {"0", Key(SDL_SCANCODE_0, SDLK_0), '0', 11, 0, "0"},
      {"Shift+apostrophe", Key(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_RSHIFT), '"', 40,
       kXShiftMask, "\""},
      {"space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE), ' ', 57, 0, " "},
      {"Ctrl+a types nothing", Key(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), 'a', 30, kXControlMask, ""},
      {"Return", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), 0xff0d, 28, 0, ""},
      {"BackSpace", Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), 0xff08, 14, 0, ""},
      {"Hangul", Key(SDL_SCANCODE_LANG1, 0), 0xff31, 122, 0, ""},
      {"pad 7, Num Lock", Key(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), 0xffb7, 71, kXMod2Mask, "7"},
      {"pad 7 moves without Num Lock", Key(SDL_SCANCODE_KP_7, SDLK_KP_7), 0, 71, 0, ""},
      {"pad plus", Key(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), 0xffab, 78, 0, "+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const XKey x = XKeyOf(c.key);
    EXPECT_EQ(x.keysym, c.keysym);
    EXPECT_EQ(x.keycode, c.keycode);
    EXPECT_EQ(x.state, c.state);
    EXPECT_EQ(TypedText(x), c.text);
  }
}

}  // namespace
}  // namespace vh
