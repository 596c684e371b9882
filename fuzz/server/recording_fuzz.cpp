// A recording for the server's --replay on arbitrary bytes: what it accepts has times that never
// go back and messages a frame can carry, and it plays to a connection in order, all of it by
// the last message's time.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "net/frame_codec.h"
#include "server/options/recording.h"
#include "server/replay/replay_service.h"

namespace {

class CountingOutlet : public vh::server::Outlet {
 public:
  void Send(uint32_t, std::span<const uint8_t> message) override {
    if (message.empty()) std::abort();
    ++sent;
  }
  void SendRaw(uint32_t, std::span<const uint8_t>) override {}
  void Close(uint32_t) override {}
  void LoggedOn(uint32_t) override {}
  size_t sent = 0;
};

// Standard error to /dev/null while it lives: the service greets every connection on it, which
// would flood the fuzzer's log.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(2)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }

 private:
  int saved_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vh::server::RecordedMessage> messages;
  std::string error;
  if (!vh::server::ParseRecording(std::string(reinterpret_cast<const char*>(data), size), messages,
                                  error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].bytes.empty() || messages[i].bytes.size() > vh::kMaxMessageBytes) std::abort();
    if (i > 0 && messages[i].at_ms < messages[i - 1].at_ms) std::abort();
  }
  CountingOutlet outlet;
  vh::server::ReplayService replay(messages, outlet);
  const uint32_t start = 5000;
  {
    QuietStderr quiet;
    replay.Opened(1, "127.0.0.1", 0, start);
  }
  // Steps of the next due time, at most a few hundred.
  uint32_t now = start;
  for (int step = 0; step < 300; ++step) {
    replay.Advance(now);
    const int32_t wait = replay.MillisToNext(now);
    if (wait < 0) break;
    now += static_cast<uint32_t>(wait > 0 ? wait : 1);
  }
  const uint32_t last = messages.empty() ? 0 : messages.back().at_ms;
  replay.Advance(start + last);
  if (outlet.sent > messages.size()) std::abort();
  if (outlet.sent != messages.size() && messages.size() < 300) std::abort();
  replay.Closed(1, now);
  return 0;
}
