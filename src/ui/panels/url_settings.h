#pragma once
#include <string>

namespace vh {

class DataFolder;

inline constexpr const char* kUrlSettingsFile = "URLini.ini";
inline constexpr const char* kUrlSection = "URLini";

// Where the account pages live and what the version rejection points to. Placeholders under
// reserved example domains until the real site is known; the client may override them.
struct WebSettings {
  // Host of the default sign-up and change-password pages.
  std::string host = "www.example.com";
  // The web site named in the version rejection box.
  std::string site = "http://www.example.org/";
};

std::string DefaultStartUrl(const WebSettings& web);       // http://<host>/sign_up.asp
std::string DefaultChangePassUrl(const WebSettings& web);  // http://<host>/changepass.asp

// The two web addresses of the log-on panel.
struct UrlSettings {
  std::string start_url;        // STARTURL: the sign-up page (menu entry 1)
  std::string change_pass_url;  // CHANGEPASSURL: the change-password page (menu entry 4)
};

// Reads STARTURL and CHANGEPASSURL from URLini.ini: the data folder's copy (what the
// installation brings) first, then the user's copy in config_folder, whose keys win; defaults
// from web for keys neither has. The values are written back under StartURL and
// changePassURL into the user's copy only, never into the data folder (which may be installed
// read-only); that creates the copy on the first run and rewrites it only when it changes. An
// empty config_folder writes nothing. A copy that cannot be written is reported and the values
// read are used all the same. An address without a scheme ("web\new-account.html") names a page
// in the data folder and is returned as that file's absolute path.
UrlSettings LoadUrlSettings(const DataFolder& folder, const WebSettings& web,
                            const std::string& config_folder);

}  // namespace vh
