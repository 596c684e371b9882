#include "app/screenshot_keys.h"

#include "app/screenshot.h"
#include "gfx/pixel_format.h"
#include "platform/cp949.h"
#include "platform/log.h"
#include "ports/bottom_panel.h"
#include "ui/toolkit/desktop.h"

#include <ctime>

namespace vh {

namespace {

// The chat lines: light green for a saved picture, orange for an error.
constexpr uint16_t kScreenshotColour = RGB555(20, 31, 20);
constexpr uint16_t kScreenshotErrorColour = RGB555(31, 20, 8);

}  // namespace

bool ScreenshotKeys::FilterKey(const InputEvent& key) {
  const bool alt = (key.shift & kAlt) != 0;
  if (key.key != KeyCode::kPrintScreen &&
      (key.key != KeyCode::kS || !alt || (key.shift & kCtrl) != 0))
    return false;
  if (!key.repeat) TakeScreenshot();
  return true;
}

bool ScreenshotKeys::TakeScreenshot() {
  if (folder_.empty()) {
    chat_.AddChatLine("Screenshot not saved: no pictures folder (HOME is not set)",
                      kScreenshotErrorColour, 0);
    return false;
  }
  std::string error;
  const std::string path = SaveScreenshot(desktop_.frame(), folder_, std::time(nullptr), error);
  if (path.empty()) {
    Log(LogLevel::kWarning, "screenshot not saved in %s: %s", folder_.c_str(), error.c_str());
    chat_.AddChatLine(Utf8ToCp949("Screenshot not saved: " + error), kScreenshotErrorColour, 0);
    return false;
  }
  Log(LogLevel::kInfo, "screenshot saved as %s", path.c_str());
  chat_.AddChatLine(Utf8ToCp949("Screenshot saved: " + path), kScreenshotColour, 0);
  return true;
}

}  // namespace vh
