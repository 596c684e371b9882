#pragma once
#include "ui/toolkit/main_loop.h"

#include <string>
#include <utility>

namespace vh {

class BottomPanel;
class Desktop;

// PrintScreen and Alt+S, wherever the focus is: the screen is saved as a PNG into the
// pictures folder and the chat says where, or why not.
class ScreenshotKeys : public KeyFilter {
 public:
  // An empty folder: the keys only say that no picture can be saved.
  ScreenshotKeys(const Desktop& desktop, std::string folder, BottomPanel& chat)
      : desktop_(desktop), folder_(std::move(folder)), chat_(chat) {}

  bool FilterKey(const InputEvent& key) override;
  // False (the chat says why) when the picture cannot be written.
  bool TakeScreenshot();

 private:
  const Desktop& desktop_;
  std::string folder_;
  BottomPanel& chat_;
};

}  // namespace vh
