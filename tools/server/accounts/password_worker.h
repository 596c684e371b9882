#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/options/server_options.h"

namespace vh::server {

// Salted, memory-hard password hashes, computed on a pool of worker threads so that a log-on
// never stalls the event loop and many log-ons at once use every core. The queue is bounded;
// results come back in the order they finish, and the wake descriptor becomes readable
// whenever one is waiting.
class PasswordWorker {
 public:
  static constexpr size_t kQueueLimit = 64;
  // Each hash at the default cost takes 64 MiB while it runs: the pool stays below this.
  static constexpr unsigned kMaxThreads = 16;

  // The pool for this machine: a thread for every core but the one the event loop runs on.
  static unsigned ThreadsForMachine();

  struct Job {
    enum class Kind { kHash, kVerify };
    uint64_t ticket = 0;
    Kind kind = Kind::kHash;
    std::string password;  // wiped once used
    std::string hash;      // kVerify: the stored hash
  };
  struct Result {
    uint64_t ticket = 0;
    bool ok = false;   // kHash: a hash was made; kVerify: the password matches
    std::string hash;  // kHash: the new hash
  };

  explicit PasswordWorker(HashCost cost, unsigned threads = ThreadsForMachine());
  ~PasswordWorker();
  PasswordWorker(const PasswordWorker&) = delete;
  PasswordWorker& operator=(const PasswordWorker&) = delete;

  // False when the library cannot start (the worker is then unusable).
  bool Ready() const { return ready_; }
  // Queues the job, taking it over; false, leaving it as it is, when the queue is full.
  bool Submit(Job& job);
  std::vector<Result> TakeResults();
  int WakeFd() const { return wake_fd_; }
  // Blocks until every queued job has finished (tests).
  void WaitIdle();

  // The same work on the calling thread (the --set-password command).
  static bool HashNow(HashCost cost, std::string& password, std::string& hash);
  static bool VerifyNow(std::string& password, const std::string& hash);

 private:
  void Work();

  HashCost cost_;
  bool ready_ = false;
  int wake_fd_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::vector<Result> results_;
  unsigned busy_ = 0;  // threads working on a job
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Overwrites a secret before it is released.
void Wipe(std::string& secret);

}  // namespace vh::server
