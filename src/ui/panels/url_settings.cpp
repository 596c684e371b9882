#include "ui/panels/url_settings.h"

#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/user_folders.h"
#include "ui/panels/ini_file.h"

#include <filesystem>
#include <system_error>

namespace vh {

namespace {

// An address without a scheme names a page in the data folder (the demo data set brings its
// own account pages): it becomes that file's absolute path, which the browser opener takes.
std::string Openable(const DataFolder& folder, const std::string& url) {
  if (url.empty() || url.find("://") != std::string::npos || url.rfind("mailto:", 0) == 0)
    return url;
  const std::optional<std::string> path = folder.Resolve(url);
  if (!path) return url;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(*path, ec);
  return ec ? *path : absolute.string();
}

}  // namespace

std::string DefaultStartUrl(const WebSettings& web) {
  return "http://" + web.host + "/sign_up.asp";
}

std::string DefaultChangePassUrl(const WebSettings& web) {
  return "http://" + web.host + "/changepass.asp";
}

UrlSettings LoadUrlSettings(const DataFolder& folder, const WebSettings& web,
                            const std::string& config_folder) {
  const IniFile installed(folder.ReadLines(kUrlSettingsFile).value_or(std::vector<std::string>{}));
  const DataFolder user_folder(config_folder);
  const std::optional<std::vector<std::string>> user_lines =
      config_folder.empty() ? std::nullopt : user_folder.ReadLines(kUrlSettingsFile);
  // The user's copy keeps its own lines; a first copy starts from the installed one's. A key
  // of the installed copy comes first, so that what the data set says (a new sign-up page, say)
  // reaches players who have a copy from before; the user's copy serves the keys it lacks.
  IniFile ini = user_lines ? IniFile(*user_lines) : installed;
  auto value = [&](const char* key, const std::string& fallback) {
    if (std::optional<std::string> given = installed.Read(kUrlSection, key)) return *given;
    if (user_lines)
      if (std::optional<std::string> own = ini.Read(kUrlSection, key)) return *own;
    return fallback;
  };
  UrlSettings urls;
  urls.start_url = value("STARTURL", DefaultStartUrl(web));
  urls.change_pass_url = value("CHANGEPASSURL", DefaultChangePassUrl(web));
  ini.WriteString(kUrlSection, "StartURL", urls.start_url);
  ini.WriteString(kUrlSection, "changePassURL", urls.change_pass_url);
  if (!config_folder.empty() && (!user_lines || *user_lines != ini.lines())) {
    std::string error;
    if (!MakeFolders(config_folder, error) ||
        !user_folder.WriteLines(kUrlSettingsFile, ini.lines()))
      Log(LogLevel::kWarning, "cannot write %s in %s", kUrlSettingsFile, config_folder.c_str());
  }
  // The file keeps what it said; the panel opens the pages it names.
  urls.start_url = Openable(folder, urls.start_url);
  urls.change_pass_url = Openable(folder, urls.change_pass_url);
  return urls;
}

}  // namespace vh
