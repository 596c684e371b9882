#pragma once
#include <atomic>
#include <thread>

namespace vh::bench {

// The reference: the least a server for these players must do, written plainly with poll and
// the same codec. It accepts everybody, answers the log-on with an entry on the start cell, and
// forwards every step (as 31) and every chat line (as 32) to all the others. No world, no
// accounts, no checks.
class RelayServer {
 public:
  RelayServer();
  ~RelayServer();
  int Port() const { return port_; }
  // CPU time the relay's thread has used, in milliseconds.
  double CpuMs() const;

 private:
  void Run();

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<long long> cpu_ns_{0};
  std::thread thread_;
};

}  // namespace vh::bench
