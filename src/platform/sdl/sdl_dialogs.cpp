/*
 * Writes each box to standard error and the log before the headless check, so even a box that is
 * not shown leaves its line.
 */
#include "platform/sdl/sdl_dialogs.h"

#include "platform/cp949.h"

namespace vh {

void SdlDialogs::MessageBox(const std::string& caption, const std::string& text) {
  StderrDialogs::MessageBox(caption, text);
  if (headless_) return;
  if (presenter() != nullptr) {
    presenter()->MessageBox(caption, text);
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Cp949ToUtf8(caption).c_str(),
                           Cp949ToUtf8(text).c_str(), parent_);
}

}  // namespace vh
