#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace vh {

// The file name of a screenshot taken at that local time: "varnholt-YYYY-MM-DD-HHMMSS.png".
std::string ScreenshotName(const std::tm& when);

// Writes the 640 x 480 frame (5-5-5 pixels) as a PNG into folder (made when missing), named
// by the time; a second shot within the same second gets "-2", "-3", ... before ".png". The
// path written, or empty with the reason in error.
std::string SaveScreenshot(const uint16_t* frame, const std::string& folder, std::time_t when,
                           std::string& error);

}  // namespace vh
