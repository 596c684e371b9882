#pragma once
#include "platform/launcher.h"

#include <string>
#include <vector>

namespace vh {

// Records what would be started instead of starting it. The result of every call is settable.
class RecordingLauncher : public Launcher {
 public:
  bool StartProgram(const std::string& path) override {
    programs_.push_back(path);
    return succeed_;
  }
  // Recorded as the argument vector the real launcher hands to the browser opener.
  bool OpenUrl(const std::string& url) override {
    url_argvs_.push_back({"xdg-open", url});
    return succeed_;
  }

  UrlOpening LastUrlOpening() override { return opening_; }

  void SetSucceed(bool succeed) { succeed_ = succeed; }
  // What the opener is said to have done once started (it started: OpenUrl gave true).
  void SetUrlOpening(UrlOpening opening) { opening_ = opening; }
  const std::vector<std::string>& programs() const { return programs_; }
  const std::vector<std::vector<std::string>>& url_argvs() const { return url_argvs_; }

 private:
  bool succeed_ = true;
  UrlOpening opening_ = UrlOpening::kOpened;
  std::vector<std::string> programs_;
  std::vector<std::vector<std::string>> url_argvs_;
};

}  // namespace vh
