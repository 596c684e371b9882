/*
 * Gives socket tests a real TCP peer on the local machine. The constructor only binds, so port()
 * is known before Listen lets clients connect; Accept must then succeed before Send or Receive can
 * be used. The object owns both descriptors and closes what is still open.
 */
#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace vh::testing {

// A listening socket on 127.0.0.1 with a kernel-chosen port, and the one peer it accepts.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port left at 0 lets the kernel choose one; getsockname reads it back.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~LoopbackListener() {
    if (peer_ >= 0) ::close(peer_);
    if (fd_ >= 0) ::close(fd_);
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  bool Listen(int backlog = 4) { return ::listen(fd_, backlog) == 0; }
  int port() const { return port_; }
  // Accepts the pending connection, waiting at most a few seconds.
  bool Accept() {
    if (peer_ >= 0) ::close(peer_);
    pollfd entry{fd_, POLLIN, 0};
    // Without the poll, accept4 would block for as long as nobody connects.
    if (::poll(&entry, 1, 5000) != 1) return false;
    peer_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    return peer_ >= 0;
  }
  void Send(const std::string& bytes) {
    // MSG_NOSIGNAL turns a broken connection into a failed assertion instead of a SIGPIPE that
    // ends the test process.
    ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  // Reads what has arrived, waiting up to 10 ms for the first byte.
  std::string Receive() {
    std::string out;
    pollfd entry{peer_, POLLIN, 0};
    while (::poll(&entry, 1, 10) == 1) {
      char buffer[65536];
      const ssize_t n = ::recv(peer_, buffer, sizeof buffer, MSG_DONTWAIT);
      // Also ends the loop on a closed connection, where poll would keep reporting ready.
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    return out;
  }
  void ClosePeer() {
    if (peer_ >= 0) ::close(peer_);
    // Keeps the destructor from closing the same descriptor twice.
    peer_ = -1;
  }
  void CloseListener() {
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

}  // namespace vh::testing
