#include "server/accounts/log_on_throttle.h"

#include <algorithm>

#include "platform/clock.h"

namespace vh::server {

uint32_t LogOnThrottle::DelayAfter(int failures) {
  if (failures < kFreeFailures) return 0;
  const int doublings = std::min(failures - kFreeFailures, 5);
  return std::min(kMaxDelayMs, kFirstDelayMs << doublings);
}

LogOnThrottle::Record* LogOnThrottle::Current(std::map<std::string, Record>& records,
                                              const std::string& key, uint32_t now) {
  const auto it = records.find(key);
  if (it == records.end()) return nullptr;
  if (!it->second.busy && Elapsed(now, it->second.last) >= static_cast<int32_t>(kForgetMs)) {
    records.erase(it);
    return nullptr;
  }
  return &it->second;
}

bool LogOnThrottle::Admit(const std::string& account, const std::string& address, uint32_t now,
                          uint32_t& at) {
  at = now;
  Record* records[2] = {Current(accounts_, account, now), Current(addresses_, address, now)};
  bool throttled = false;
  for (Record* r : records) {
    if (r == nullptr || r->failures < kFreeFailures) continue;
    if (r->busy) return false;
    throttled = true;
    const uint32_t ready = r->last + DelayAfter(r->failures);
    if (Elapsed(ready, at) > 0) at = ready;
  }
  if (throttled) {
    // One attempt at a time: both counts are busy until its answer.
    accounts_[account].busy = true;
    addresses_[address].busy = true;
  }
  return true;
}

int LogOnThrottle::Failed(const std::string& account, const std::string& address, uint32_t now) {
  int most = 0;
  for (Record* r : {&accounts_[account], &addresses_[address]}) {
    ++r->failures;
    r->last = now;
    r->busy = false;
    most = std::max(most, r->failures);
  }
  return most;
}

void LogOnThrottle::Succeeded(const std::string& account, const std::string& address) {
  accounts_.erase(account);
  if (const auto it = addresses_.find(address); it != addresses_.end()) it->second.busy = false;
}

void LogOnThrottle::Abandoned(const std::string& account, const std::string& address) {
  if (const auto it = accounts_.find(account); it != accounts_.end()) it->second.busy = false;
  if (const auto it = addresses_.find(address); it != addresses_.end()) it->second.busy = false;
}

}  // namespace vh::server
