#pragma once

namespace vh {

class Display;

// Input method conversion modes as the edits ask for them.
inline constexpr int kImeAlphanumeric = 0;
inline constexpr int kImeHangul = 1;

// Switches the window's text input between Hangul (the native bit, 1, set in mode) and
// alphanumeric input. Does nothing when there is no window to switch.
void SetImeConversion(Display* window, int mode);

}  // namespace vh
