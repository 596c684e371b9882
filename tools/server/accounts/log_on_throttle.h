#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace vh::server {

// Slows password guessing. Failed log-ons are counted per account and per address; after
// kFreeFailures of either, every further attempt for that account or from that address waits
// until a delay has passed since the last failure, a delay that doubles with each failure up to
// kMaxDelayMs, and only one attempt at a time waits. A right password clears its account's
// count; a count is forgotten kForgetMs after its last failure.
class LogOnThrottle {
 public:
  static constexpr int kFreeFailures = 3;
  static constexpr uint32_t kFirstDelayMs = 1000;
  static constexpr uint32_t kMaxDelayMs = 30000;
  static constexpr uint32_t kForgetMs = 15 * 60000;

  // Whether the attempt may be made: false when another attempt for the account or from the
  // address is waiting or being checked (refuse it). When true, at is when to check it (now, or
  // later while a delay runs).
  bool Admit(const std::string& account, const std::string& address, uint32_t now, uint32_t& at);
  // The attempt was checked: a wrong password (the larger of the two counts now) or a right one.
  int Failed(const std::string& account, const std::string& address, uint32_t now);
  void Succeeded(const std::string& account, const std::string& address);
  // The attempt was never checked (its connection went first).
  void Abandoned(const std::string& account, const std::string& address);
  // The delay after this many failures.
  static uint32_t DelayAfter(int failures);

 private:
  struct Record {
    int failures = 0;
    uint32_t last = 0;  // the last failure
    bool busy = false;  // an attempt waits or is being checked
  };
  Record* Current(std::map<std::string, Record>& records, const std::string& key, uint32_t now);

  std::map<std::string, Record> accounts_;
  std::map<std::string, Record> addresses_;
};

}  // namespace vh::server
