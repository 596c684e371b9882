#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace vh {

// A key as the input method buses describe it: X keysym (shift applied), evdev key number
// (the X keycode minus 8) and X modifier state.
struct XKey {
  uint32_t keysym = 0;
  uint32_t keycode = 0;
  uint32_t state = 0;
};

// The X description of an SDL key; keysym 0 for keys it has none for. Printable keys give the
// character of a US layout (Korean keyboards are laid out so), with Shift and Caps Lock.
XKey XKeyOf(const SDL_Keysym& keysym);

// What the key types on its own: its printable character, or nothing. No character with Ctrl
// or Alt held.
std::string TypedText(const XKey& key);

}  // namespace vh
