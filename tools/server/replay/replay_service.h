#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/options/recording.h"
#include "server/service/service.h"

namespace vh::server {

// --replay FILE: every connection is played the recording from its start at the recorded
// pace; what the client sends is recorded (--record) but not answered. The connection stays
// open after the last message until the client leaves.
class ReplayService : public Service {
 public:
  ReplayService(const std::vector<RecordedMessage>& messages, Outlet& out)
      : messages_(messages), out_(out) {}

  void Opened(uint32_t conn, const std::string& peer, int listener, uint32_t now) override;
  void Received(uint32_t, std::span<const uint8_t>, uint32_t) override {}
  void Closed(uint32_t conn, uint32_t now) override;
  void Advance(uint32_t now) override;
  int32_t MillisToNext(uint32_t now) const override;

 private:
  struct Run {
    uint32_t started = 0;
    size_t next = 0;
  };
  const std::vector<RecordedMessage>& messages_;
  Outlet& out_;
  std::map<uint32_t, Run> runs_;
};

}  // namespace vh::server
