#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/input_event.h"

namespace vh {

// The client's code of a key, kNone for keys the client has no use for. This is the one place
// where the machine's keys become the client's. Letters and digits follow the keyboard layout
// where it gives Latin letters, else the key's position; the number pad gives its digits with
// Num Lock on and the movement keys with it off. The Korean keyboard's Hangul and Hanja keys
// give kHangul and kHanja.
KeyCode KeyOf(const SDL_Keysym& keysym);

// The Shift/Alt/Ctrl and mouse-button flags of the moment.
uint8_t ShiftState(Uint16 mod, Uint32 buttons);

// Turns SDL input events into the client's events. Window events are left to the caller.
// Positions are those of the 640 x 480 frame (the renderer's logical size undoes the window
// scaling), clamped into it.
class InputTranslator {
 public:
  // False for events the client does not take.
  bool Translate(const SDL_Event& sdl, InputEvent& event);

 private:
  // Last pointer position in frame pixels; the wheel event carries none of its own.
  int last_x_ = 0;
  int last_y_ = 0;
};

}  // namespace vh
