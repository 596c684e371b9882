/*
 * Masks the mode down to one bit, so 3 still selects Hangul.
 */
#include "app/ime.h"

#include "platform/display.h"

namespace vh {

void SetImeConversion(Display* window, int mode) {
  if (window == nullptr) return;
  window->SetHangulMode((mode & kImeHangul) != 0);
}

}  // namespace vh
