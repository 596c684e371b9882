#pragma once
#include "server/server_options.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace vh::server {

class WorldMap;

// The scripted test server: one client at a time, plain POSIX sockets and poll, one thread.
// It frames and decodes with the client's own codec. With a world folder it runs the living
// demo world (WorldSession) for each client instead of a script.
class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and listens, and prints "listening on PORT" on stdout. With refuse it only finds a
  // port that nobody listens on and prints that. False with a reason on failure.
  bool Start(std::string& error);
  int Port() const { return port_; }

  // Serves clients until Stop, or with once until the first client has gone. Returns 0, or 1
  // when a script step failed (an expect that timed out).
  int Run();
  // Makes Run return soon; may be called from another thread or a signal handler.
  void Stop();

 private:
  struct Session;
  void ServeClient(int fd);
  bool Wait(int timeout_ms, int fd, short events, short& revents);
  void Record(const uint8_t* bytes, int length);

  ServerOptions options_;
  int listen_fd_ = -1;
  int wake_pipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> stop_{false};
  bool failed_ = false;
  FILE* record_ = nullptr;
  uint32_t random_state_ = 1;
  std::unique_ptr<WorldMap> world_map_;
};

}  // namespace vh::server
