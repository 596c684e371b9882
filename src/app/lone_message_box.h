#pragma once
#include <string>

namespace vh {

class Platform;

// Shows one message box in the window before the client itself exists (a data folder without
// the game's files) and returns once it is closed; it is logged as every box is. Headless, or
// without a TrueType font to draw it with, it is the platform's own box.
void ShowLoneMessageBox(Platform& platform, const std::string& caption, const std::string& text);

}  // namespace vh
