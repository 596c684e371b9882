#include "server/replay/replay_service.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/clock.h"
#include "server/log/server_log.h"

namespace vh::server {

void ReplayService::Opened(uint32_t conn, const std::string& peer, int, uint32_t now) {
  Log(LogLevel::kInfo, "replaying to " + peer);
  runs_[conn] = Run{now, 0};
  Advance(now);
}

void ReplayService::Closed(uint32_t conn, uint32_t) {
  runs_.erase(conn);
}

void ReplayService::Advance(uint32_t now) {
  for (auto& [conn, run] : runs_) {
    while (run.next < messages_.size() &&
           Elapsed(now, run.started + messages_[run.next].at_ms) >= 0) {
      out_.Send(conn, messages_[run.next].bytes);
      ++run.next;
    }
  }
}

int32_t ReplayService::MillisToNext(uint32_t now) const {
  int32_t best = -1;
  for (const auto& [conn, run] : runs_) {
    if (run.next >= messages_.size()) continue;
    const int32_t ms = std::max<int32_t>(Elapsed(run.started + messages_[run.next].at_ms, now), 0);
    best = best < 0 ? ms : std::min(best, ms);
  }
  return best;
}

}  // namespace vh::server
