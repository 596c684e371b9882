#pragma once
#include "ui/toolkit/timer.h"

#include <functional>
#include <string>

namespace vh {

class Launcher;
class TimerQueue;

// Opens a web page in the user's browser and learns, on the loop and without waiting, whether
// that worked: the browser opener may start and then find no browser. An opener still running
// after kPatienceMs counts as having opened the page (some wait until the browser closes).
class WebPageOpener {
 public:
  static constexpr uint32_t kPollMs = 100;
  static constexpr uint32_t kPatienceMs = 3000;

  WebPageOpener(TimerQueue& timers, Launcher& launcher);

  // Exactly one of the two follows: failed at once when the opener cannot start, else from a
  // later timer tick. Opening again forgets the page still pending.
  void Open(const std::string& url, std::function<void()> opened,
            std::function<void(const std::string& url)> failed);
  bool pending() const { return poll_.enabled(); }

 private:
  void Poll();
  void Finish(bool opened);

  Launcher& launcher_;
  Timer poll_;
  uint32_t waited_ = 0;
  std::string url_;
  std::function<void()> opened_;
  std::function<void(const std::string&)> failed_;
};

}  // namespace vh
