#pragma once
#include "platform/client_socket.h"

#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vh {

// ClientSocket on a non-blocking POSIX TCP socket. Poll() checks readiness with poll() and a
// timeout of 0 and delivers the events described in client_socket.h.
//
// The address is looked up with getaddrinfo (numeric addresses need no lookup; a host name is
// looked up synchronously in Open). Each address found is tried in turn; the error of the last
// one is reported. A connect that has not completed after the connect timeout (20 s unless
// set otherwise) fails with 10060.
class PosixClientSocket : public ClientSocket {
 public:
  PosixClientSocket() = default;
  ~PosixClientSocket() override;
  PosixClientSocket(const PosixClientSocket&) = delete;
  PosixClientSocket& operator=(const PosixClientSocket&) = delete;

  void SetEvents(SocketEvents* events) override { events_ = events; }
  void SetAddress(const std::string& address) override { address_ = address; }
  std::string Address() const override { return address_; }
  void SetPort(int port) override { port_ = port; }
  int Port() const override { return port_; }

  void Open() override;
  bool Active() const override { return state_ != State::kClosed; }
  void Close() override;
  int BytesWaiting() override;
  int Read(void* dest, int n) override;
  int Write(const void* src, int n) override;
  void Poll() override;

  // The socket's file descriptor, -1 while closed; a loop may wait on it.
  int Fd() const { return fd_; }
  bool Connected() const { return state_ == State::kConnected; }
  void SetConnectTimeout(int ms) { connect_timeout_ms_ = ms; }

  // The client's error code for a platform error number (ECONNREFUSED -> 10061, ETIMEDOUT ->
  // 10060, others unchanged).
  static int MapError(int error);

 private:
  enum class State { kClosed, kConnecting, kConnected };
  struct Target {
    sockaddr_storage address;
    socklen_t length;
  };

  // Starts connecting to the next target; false (with pending_error_ set) when none is left.
  bool ConnectNext();
  void CloseFd();
  void ReportError(int code);
  void PollConnecting();
  void PollConnected();

  SocketEvents* events_ = nullptr;
  std::string address_ = "127.0.0.1";
  int port_ = 2000;
  int connect_timeout_ms_ = 20000;

  State state_ = State::kClosed;
  int fd_ = -1;
  unsigned generation_ = 0;
  std::vector<Target> targets_;
  size_t next_target_ = 0;
  std::chrono::steady_clock::time_point connect_started_;
  std::optional<int> pending_error_;
  bool want_write_ = false;
};

}  // namespace vh
