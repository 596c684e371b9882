#include "server/network/server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace vh::server {

namespace {

using SteadyClock = std::chrono::steady_clock;

int RemainingMs(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

ServerProcess::~ServerProcess() {
  Stop();
}

std::string ServerProcess::DefaultBinary() {
  if (const char* dir = std::getenv("VH_BINARY_DIR"); dir != nullptr && *dir != '\0') {
    return std::string(dir) + "/bin/varnholt-server";
  }
#ifdef VH_SERVER_BINARY
  return VH_SERVER_BINARY;
#else
  return "varnholt-server";
#endif
}

bool ServerProcess::Start(const std::vector<std::string>& options, std::string& error,
                          int timeout_ms, const std::string& binary) {
  Stop();
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  std::vector<std::string> args = {binary, "--port", "0"};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    close(out[0]);
    close(out[1]);
    return false;
  }
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    if (!stderr_file_.empty()) {
      const int err = open(stderr_file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
      if (err >= 0) dup2(err, STDERR_FILENO);
    }
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  pid_ = pid;
  stdout_fd_ = out[0];
  pid_fd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  std::string line;
  if (!ReadLine(line, timeout_ms) || line.rfind("listening on ", 0) != 0) {
    error = "server did not report its port (" + binary + "): " + line;
    Stop();
    return false;
  }
  port_ = std::atoi(line.c_str() + std::strlen("listening on "));
  return true;
}

bool ServerProcess::ReadLine(std::string& line, int timeout_ms) {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    const auto end = buffered_.find('\n');
    if (end != std::string::npos) {
      line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return true;
    }
    if (stdout_fd_ < 0) return false;
    pollfd p{stdout_fd_, POLLIN, 0};
    const int n = poll(&p, 1, RemainingMs(deadline));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    char chunk[512];
    const ssize_t got = read(stdout_fd_, chunk, sizeof chunk);
    if (got <= 0) {
      line = buffered_;
      return false;
    }
    buffered_.append(chunk, static_cast<size_t>(got));
  }
}

int ServerProcess::Wait(int timeout_ms) {
  if (pid_ < 0) return -1;
  if (pid_fd_ >= 0) {
    pollfd p{pid_fd_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return -1;
  }
  int status = 0;
  if (waitpid(pid_, &status, pid_fd_ >= 0 ? 0 : WNOHANG) != pid_) return -1;
  pid_ = -1;
  if (pid_fd_ >= 0) close(pid_fd_);
  pid_fd_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ServerProcess::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  if (pid_fd_ >= 0) close(pid_fd_);
  pid_fd_ = -1;
  if (stdout_fd_ >= 0) close(stdout_fd_);
  stdout_fd_ = -1;
  buffered_.clear();
}

}  // namespace vh::server
