#pragma once

namespace vh {

// Texts of the main window (code page 949).
inline constexpr const char* kCaptionConnected = "Varnholt";
// "not connected yet"
inline constexpr const char* kCaptionNotConnected =
    "\xC1\xA2\xBC\xD3\xC0\xCC"
    " "
    "\xBE\xC8\x89\xE7\xBD\xC0\xB4\xCF\xB4\xD9"
    ".";
inline constexpr const char* kBoxCaption = "Varnholt";
inline constexpr const char* kConnectFailText = "Connect Fail!!!";

}  // namespace vh
