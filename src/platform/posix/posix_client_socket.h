#pragma once
#include "platform/client_socket.h"
#include "platform/posix/address_lookup.h"

#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vh {

// ClientSocket on a non-blocking POSIX TCP socket. Poll() checks readiness with poll() and a
// timeout of 0 and delivers the events described in client_socket.h.
//
// A numeric address needs no look-up; a host name is looked up on a worker thread
// (AddressLookup), so that Open returns at once and the loop never waits for a name server;
// Poll takes the result. A name that cannot be resolved fails with 11001. Each address found
// is tried in turn; the error of the last one is reported. A connect that has not completed
// after the connect timeout (20 s unless set otherwise, counted once the address is known)
// fails with 10060.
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
  // Replaces the blocking name look-up run on the worker (tests).
  void SetResolver(AddressLookup::Resolver resolver) { lookup_.SetResolver(std::move(resolver)); }
  // A name look-up is running.
  bool Resolving() const { return state_ == State::kResolving; }

  // The client's error code for a platform error number (ECONNREFUSED -> 10061, ETIMEDOUT ->
  // 10060, others unchanged).
  static int MapError(int error);

 private:
  enum class State { kClosed, kResolving, kConnecting, kConnected };

  // Starts connecting to the next target; false (with pending_error_ set) when none is left.
  bool ConnectNext();
  // The addresses are known: start connecting to the first.
  void BeginConnecting(std::vector<SocketAddress> targets);
  void PollResolving();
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
  std::vector<SocketAddress> targets_;
  AddressLookup lookup_;
  size_t next_target_ = 0;
  std::chrono::steady_clock::time_point connect_started_;
  std::optional<int> pending_error_;
  bool want_write_ = false;
};

}  // namespace vh
