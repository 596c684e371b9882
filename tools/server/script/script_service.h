#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "server/options/server_options.h"
#include "server/service/service.h"

namespace vh::server {

// The scripted server for tests of the client: every connection runs the script from its top
// (or, without one, only answers probes), and may be sent garbage now and then.
class ScriptService : public Service {
 public:
  ScriptService(const ServerOptions& options, Outlet& out) : options_(options), out_(out) {}

  void Opened(uint32_t conn, const std::string& peer, int listener, uint32_t now) override;
  void Received(uint32_t conn, std::span<const uint8_t> message, uint32_t now) override;
  void Closed(uint32_t conn, uint32_t now) override;
  void Advance(uint32_t now) override;
  int32_t MillisToNext(uint32_t now) const override;
  bool Finished() const override { return options_.once && served_ > 0 && runs_.empty(); }
  int Status() const override { return failed_ ? 1 : 0; }

 private:
  struct Run {
    std::vector<int> types;  // of every message received, in order
    size_t expect_from = 0;  // messages before this one were matched by an earlier expect
    size_t pc = 0;
    bool waiting = false;
    uint32_t wait_until = 0;
    bool expecting = false;
    uint32_t expect_deadline = 0;
    bool auto_answer = false;
    bool closing = false;
    uint32_t next_garbage = 0;
  };

  void Step(uint32_t conn, Run& run, uint32_t now);
  void Garbage(uint32_t conn);
  uint8_t NextRandom();

  const ServerOptions& options_;
  Outlet& out_;
  std::map<uint32_t, Run> runs_;
  int served_ = 0;
  bool failed_ = false;
  uint32_t random_state_ = 1;
  bool seeded_ = false;
};

}  // namespace vh::server
