#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace vh::server {

// varnholt-server as a child process, for tests: started with --port 0 plus the given options;
// Start returns once the server has printed the port it listens on.
class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The server binary: $VH_BINARY_DIR/bin/varnholt-server when that variable is set, else the
  // path given at build time (VH_SERVER_BINARY), else "varnholt-server".
  static std::string DefaultBinary();

  // Standard error of the next Start goes to this file (appended), else to the caller's.
  void StderrTo(const std::string& file) { stderr_file_ = file; }

  bool Start(const std::vector<std::string>& options, std::string& error, int timeout_ms = 10000,
             const std::string& binary = DefaultBinary());
  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  // The next line the server prints on stdout (without the line feed); false on timeout or end.
  bool ReadLine(std::string& line, int timeout_ms);
  // Waits for the server to exit on its own: its exit status, or -1 on timeout.
  int Wait(int timeout_ms);
  // Ends the server (SIGTERM) and reaps it; does nothing when it has already exited.
  void Stop();

 private:
  pid_t pid_ = -1;
  int stdout_fd_ = -1;
  int pid_fd_ = -1;
  int port_ = 0;
  std::string buffered_;
  std::string stderr_file_;
};

}  // namespace vh::server
