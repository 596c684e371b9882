#include "ui/panels/url_settings.h"

#include "platform/data_folder.h"
#include "platform/log.h"
#include "ui/panels/ini_file.h"

namespace vh {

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
  return urls;
}

}  // namespace vh
