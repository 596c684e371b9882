#pragma once
#include "platform/client_socket.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace vh::testing {

// Records a socket's events as letters: C connect, D disconnect, R read, W write, E<code>
// error. Each read event takes at most read_size bytes (0: none), so the rest waits for the
// next Poll; errors are acknowledged (code set to 0).
class SocketEventLog : public SocketEvents {
 public:
  explicit SocketEventLog(ClientSocket& socket, int read_size_limit = 64)
      : read_size(read_size_limit), socket_(socket) {
    socket_.SetEvents(this);
  }
  void OnConnect() override { log += 'C'; }
  void OnDisconnect() override { log += 'D'; }
  void OnRead() override {
    log += 'R';
    if (read_size <= 0) return;
    char buffer[64];
    const int n = socket_.Read(buffer, std::min(read_size, static_cast<int>(sizeof buffer)));
    if (n > 0) received.append(buffer, static_cast<size_t>(n));
  }
  void OnWrite() override { log += 'W'; }
  void OnError(int& code) override {
    log += "E" + std::to_string(code);
    code = 0;
  }

  std::string log;
  std::string received;
  int read_size;

 private:
  ClientSocket& socket_;
};

}  // namespace vh::testing
