#pragma once
#include "protocol/message_types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vh {

namespace log_on_texts {
inline constexpr const char* kBoxCaption = "Varnholt";
inline constexpr const char* kWait = "Wait a moment.";
inline constexpr const char* kVersionCaption = "The version is improper.";
inline constexpr const char* kVersionText = "Please download the new version of Varnholt at ";
inline constexpr const char* kIdIncorrect = "ID is incorrect.";
inline constexpr const char* kIdTooShort = "ID must be over 2 characters.";
inline constexpr const char* kPasswordIncorrect = "Password is incorrect.";
inline constexpr const char* kPasswordTooShort = "Password must be over 4 characters.";
}  // namespace log_on_texts

// The box shown when the browser could not be started or found no way to open the page.
std::string WebPageFailedText(const std::string& url);

// The status line for a log-on answer; null for the answers that show
// nothing (0, 2, 11, and the acceptance and the version rejection, which the panel handles
// itself).
const char* StatusText(InType type);

// The first failed check of a create-account request, in the order the checks run, or null
// when the request may be sent. Lengths count bytes of code page 949 text, inclusive limits:
// an ID of 2 and a password of 4 pass.
const char* CreateAccountRefusal(std::string_view id, std::string_view password);

}  // namespace vh
