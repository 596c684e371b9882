#include "ui/panels/url_settings.h"

#include "platform/data_folder.h"
#include "platform/log.h"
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

UrlSettings LoadUrlSettings(const DataFolder& folder, const WebSettings& web) {
  IniFile ini(folder.ReadLines(kUrlSettingsFile).value_or(std::vector<std::string>{}));
  UrlSettings urls;
  urls.start_url = ini.ReadString(kUrlSection, "STARTURL", DefaultStartUrl(web));
  urls.change_pass_url = ini.ReadString(kUrlSection, "CHANGEPASSURL", DefaultChangePassUrl(web));
  ini.WriteString(kUrlSection, "StartURL", urls.start_url);
  ini.WriteString(kUrlSection, "changePassURL", urls.change_pass_url);
  if (!folder.WriteLines(kUrlSettingsFile, ini.lines())) {
    Log(LogLevel::kWarning, "cannot write %s", kUrlSettingsFile);
  }
  // The file keeps what it said; the panel opens the pages it names.
  urls.start_url = Openable(folder, urls.start_url);
  urls.change_pass_url = Openable(folder, urls.change_pass_url);
  return urls;
}

}  // namespace vh
