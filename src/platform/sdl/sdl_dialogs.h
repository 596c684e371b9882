#pragma once
#include <SDL.h>

#include "platform/posix/stderr_dialogs.h"

namespace vh {

// Message boxes: always written to standard error and the message log; with a real video
// driver also shown, by the presenter when the program set one (in the game's window), else
// as SDL's modal box over the window. Headless runs never show one (nothing may wait for a
// user there).
class SdlDialogs : public StderrDialogs {
 public:
  SdlDialogs(bool headless, SDL_Window* parent) : headless_(headless), parent_(parent) {}
  void MessageBox(const std::string& caption, const std::string& text) override;

 private:
  bool headless_;
  SDL_Window* parent_;
};

}  // namespace vh
