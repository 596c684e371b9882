#include "ui/panels/web_page_opener.h"

#include "platform/launcher.h"
#include "platform/log.h"

namespace vh {

WebPageOpener::WebPageOpener(TimerQueue& timers, Launcher& launcher)
    : launcher_(launcher), poll_(timers, kPollMs, false) {
  poll_.on_timer = [this] { Poll(); };
}

void WebPageOpener::Open(const std::string& url, std::function<void()> opened,
                         std::function<void(const std::string& url)> failed) {
  url_ = url;
  opened_ = std::move(opened);
  failed_ = std::move(failed);
  waited_ = 0;
  poll_.SetEnabled(false);
  // The address goes to the browser opener as one argument, never through a shell.
  if (!launcher_.OpenUrl(url)) {
    Finish(false);
    return;
  }
  poll_.SetEnabled(true);
}

void WebPageOpener::Poll() {
  waited_ += kPollMs;
  switch (launcher_.LastUrlOpening()) {
    case UrlOpening::kOpened:
      Finish(true);
      return;
    case UrlOpening::kFailed:
      Finish(false);
      return;
    case UrlOpening::kRunning:
      if (waited_ >= kPatienceMs) Finish(true);
      return;
  }
}

void WebPageOpener::Finish(bool opened) {
  poll_.SetEnabled(false);
  if (!opened) Log(LogLevel::kWarning, "the web page %s could not be opened", url_.c_str());
  // Taken out first: the handler may open another page.
  auto opened_handler = std::move(opened_);
  auto failed_handler = std::move(failed_);
  if (opened && opened_handler) opened_handler();
  if (!opened && failed_handler) failed_handler(url_);
}

}  // namespace vh
