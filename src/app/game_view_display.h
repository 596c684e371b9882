#pragma once
#include "platform/display.h"
#include "ui/toolkit/desktop.h"

namespace vh {

// The display as the scene composer sees it. The composer has already copied the game view
// into the picture under the forms when it presents, so presenting only tells the desktop that
// the view changed: the loop composes the forms over it and shows the screen once. Everything
// else goes to the real display.
class GameViewDisplay : public Display {
 public:
  GameViewDisplay(Display& display, Desktop& desktop) : display_(display), desktop_(desktop) {}

  void Present(const uint16_t*) override { desktop_.InvalidateGameView(); }
  void SetFullScreen(bool full) override { display_.SetFullScreen(full); }
  bool FullScreen() const override { return display_.FullScreen(); }
  bool Visible() const override { return display_.Visible(); }
  void SetCaption(const std::string& cp949) override { display_.SetCaption(cp949); }
  void SetTextInput(bool on) override { display_.SetTextInput(on); }
  void SetHangulMode(bool hangul) override { display_.SetHangulMode(hangul); }
  void SetTextInputRect(int x, int y, int width, int height) override {
    display_.SetTextInputRect(x, y, width, height);
  }
  void Minimize() override { display_.Minimize(); }

 private:
  Display& display_;
  Desktop& desktop_;
};

}  // namespace vh
