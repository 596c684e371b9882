#include "server/accounts/password_worker.h"

#include <sodium.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace vh::server {

namespace {

void Limits(HashCost cost, unsigned long long& ops, size_t& memory) {
  if (cost == HashCost::kMinimum) {
    ops = crypto_pwhash_OPSLIMIT_MIN;
    memory = crypto_pwhash_MEMLIMIT_MIN;
  } else {
    ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    memory = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  }
}

}  // namespace

void Wipe(std::string& secret) {
  if (!secret.empty()) sodium_memzero(secret.data(), secret.size());
  secret.clear();
}

bool PasswordWorker::HashNow(HashCost cost, std::string& password, std::string& hash) {
  unsigned long long ops = 0;
  size_t memory = 0;
  Limits(cost, ops, memory);
  char out[crypto_pwhash_STRBYTES];
  const bool ok = crypto_pwhash_str(out, password.data(), password.size(), ops, memory) == 0;
  Wipe(password);
  hash = ok ? std::string(out) : std::string();
  return ok;
}

bool PasswordWorker::VerifyNow(std::string& password, const std::string& hash) {
  // An account made by an open server has no hash: no password matches it.
  const bool ok = !hash.empty() &&
                  crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
  Wipe(password);
  return ok;
}

unsigned PasswordWorker::ThreadsForMachine() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxThreads);
}

PasswordWorker::PasswordWorker(HashCost cost, unsigned threads) : cost_(cost) {
  if (sodium_init() < 0) return;
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_fd_ < 0) return;
  ready_ = true;
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this] { Work(); });
}

PasswordWorker::~PasswordWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  for (Job& job : queue_) Wipe(job.password);
  if (wake_fd_ >= 0) close(wake_fd_);
}

bool PasswordWorker::Submit(Job& job) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!ready_ || queue_.size() >= kQueueLimit) return false;
  queue_.push_back(std::move(job));
  wake_.notify_one();
  return true;
}

std::vector<PasswordWorker::Result> PasswordWorker::TakeResults() {
  uint64_t count = 0;
  if (wake_fd_ >= 0) {
    [[maybe_unused]] const ssize_t n = read(wake_fd_, &count, sizeof count);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Result> out;
  out.swap(results_);
  return out;
}

void PasswordWorker::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void PasswordWorker::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    Result result;
    result.ticket = job.ticket;
    if (job.kind == Job::Kind::kHash) {
      result.ok = HashNow(cost_, job.password, result.hash);
    } else {
      result.ok = VerifyNow(job.password, job.hash);
    }
    lock.lock();
    results_.push_back(std::move(result));
    --busy_;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wake_fd_, &one, sizeof one);
    idle_.notify_all();
  }
}

}  // namespace vh::server
