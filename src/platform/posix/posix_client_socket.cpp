/*
 * Runs one TCP client connection from a loop that calls Poll, going from closed through resolving
 * (names only) and connecting to connected. Open starts the attempt, and each Poll checks the
 * current state's progress without waiting. Failures met in Open, Read and Write are parked in
 * pending_error_, and the next Poll hands them to the event handler and closes the socket.
 * Handlers may close or reopen the socket while they run, so Open and Close both raise
 * generation_, and code that goes on after a handler compares it first.
 */
#include "platform/posix/posix_client_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace vh {

namespace {

bool WouldBlock(int error) {
  // EINTR counts too: an interrupted call is just tried again later, not reported as a failure.
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

}  // namespace

PosixClientSocket::~PosixClientSocket() {
  CloseFd();
}

int PosixClientSocket::MapError(int error) {
  switch (error) {
    case ECONNREFUSED:
      return kErrorConnectionRefused;
    case ETIMEDOUT:
      return kErrorTimedOut;
    default:
      return error;
  }
}

void PosixClientSocket::CloseFd() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void PosixClientSocket::Open() {
  if (Active()) return;
  state_ = State::kConnecting;
  ++generation_;
  pending_error_.reset();
  want_write_ = false;
  targets_.clear();
  next_target_ = 0;
  connect_started_ = std::chrono::steady_clock::now();

  // The state is already kConnecting, so the socket counts as active and the next Poll reports the
  // error, as with other failures.
  if (port_ < 0 || port_ > 65535) {
    pending_error_ = EINVAL;
    return;
  }
  if (std::optional<LookupResult> numeric = AddressLookup::Numeric(address_, port_)) {
    BeginConnecting(std::move(numeric->addresses));
    return;
  }
  state_ = State::kResolving;
  Log(LogLevel::kInfo, "looking up the server name \"%s\"", address_.c_str());
  lookup_.Start(address_, port_);
}

void PosixClientSocket::BeginConnecting(std::vector<SocketAddress> targets) {
  state_ = State::kConnecting;
  targets_ = std::move(targets);
  next_target_ = 0;
  // ConnectNext does not restart this clock, so all addresses share one timeout: with 20000 ms, a
  // first address that fails after 15 s leaves 5 s for the rest.
  connect_started_ = std::chrono::steady_clock::now();
  ConnectNext();
}

void PosixClientSocket::PollResolving() {
  std::optional<LookupResult> result = lookup_.Take();
  if (!result) return;
  if (result->addresses.empty()) {
    Log(LogLevel::kWarning, "cannot resolve server address \"%s\": %s", address_.c_str(),
        result->reason.c_str());
    ReportError(kErrorHostNotFound);
    return;
  }
  BeginConnecting(std::move(result->addresses));
}

bool PosixClientSocket::ConnectNext() {
  int last_error = ECONNREFUSED;
  while (next_target_ < targets_.size()) {
    // The index moves on before the attempt, so a failure here, or a later call from
    // PollConnecting, goes on with the following address.
    const SocketAddress& target = targets_[next_target_++];
    const int fd =
        ::socket(target.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
      last_error = errno;
      continue;
    }
    // Sends are already gathered into one write per tick; do not hold them back further.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // EINPROGRESS is the normal answer of a non-blocking connect. Even an immediate success stays
    // in kConnecting, so OnConnect comes from Poll and not from inside Open.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&target.address), target.length) == 0 ||
        errno == EINPROGRESS) {
      fd_ = fd;
      return true;
    }
    // Saved before close, which may change errno.
    last_error = errno;
    ::close(fd);
  }
  pending_error_ = MapError(last_error);
  return false;
}

void PosixClientSocket::Close() {
  if (state_ == State::kClosed) return;
  const bool was_connected = state_ == State::kConnected;
  CloseFd();
  state_ = State::kClosed;
  ++generation_;
  pending_error_.reset();
  want_write_ = false;
  targets_.clear();
  lookup_.Abandon();
  // Comes last, when everything is reset, so the handler may call Open at once. An attempt that
  // never connected gives no OnDisconnect.
  if (was_connected && events_ != nullptr) events_->OnDisconnect();
}

int PosixClientSocket::BytesWaiting() {
  if (state_ != State::kConnected) return 0;
  int count = 0;
  if (::ioctl(fd_, FIONREAD, &count) != 0 || count < 0) return 0;
  return count;
}

int PosixClientSocket::Read(void* dest, int n) {
  if (state_ != State::kConnected || dest == nullptr || n <= 0) return -1;
  const ssize_t got = ::recv(fd_, dest, static_cast<size_t>(n), MSG_DONTWAIT);
  if (got > 0) return static_cast<int>(got);
  // End of stream (0) is reported as OnDisconnect by the next Poll.
  if (got < 0 && !WouldBlock(errno)) pending_error_ = MapError(errno);
  return -1;
}

int PosixClientSocket::Write(const void* src, int n) {
  if (state_ != State::kConnected) return 0;
  if (src == nullptr || n <= 0) return 0;
  // MSG_NOSIGNAL turns a write to a broken connection into an EPIPE error; SIGPIPE would end the
  // process by default.
  const ssize_t sent = ::send(fd_, src, static_cast<size_t>(n), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent > 0) {
    // If 600 of 1000 bytes are taken, 600 is returned and the other 400 stay with the caller, who
    // gets OnWrite when there is room again.
    if (sent < n) want_write_ = true;
    return static_cast<int>(sent);
  }
  want_write_ = true;
  if (sent < 0 && !WouldBlock(errno)) pending_error_ = MapError(errno);
  return -1;
}

void PosixClientSocket::ReportError(int code) {
  const unsigned generation = generation_;
  if (events_ != nullptr) events_->OnError(code);
  // The handler may have closed or reopened the socket; close only the one that failed.
  if (generation == generation_) Close();
}

void PosixClientSocket::Poll() {
  if (state_ == State::kClosed) return;
  if (pending_error_) {
    const int code = *pending_error_;
    // Cleared before the handler runs, because a reopen inside it may park a new error that must
    // survive.
    pending_error_.reset();
    ReportError(code);
    return;
  }
  if (state_ == State::kResolving) {
    PollResolving();
  } else if (state_ == State::kConnecting) {
    PollConnecting();
  } else {
    PollConnected();
  }
}

void PosixClientSocket::PollConnecting() {
  pollfd entry{fd_, POLLOUT, 0};
  const int ready = ::poll(&entry, 1, 0);
  if (ready > 0 && (entry.revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
    int error = 0;
    socklen_t length = sizeof error;
    // SO_ERROR holds the outcome of the finished connect; 0 means that it succeeded.
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0 && (entry.revents & POLLOUT) == 0) error = ECONNREFUSED;
    if (error == 0) {
      const unsigned generation = generation_;
      state_ = State::kConnected;
      targets_.clear();
      if (events_ != nullptr) events_->OnConnect();
      if (generation != generation_) return;
      if (events_ != nullptr) events_->OnWrite();
      return;
    }
    // ConnectNext overwrites fd_, so the failed descriptor has to be closed first.
    CloseFd();
    if (!ConnectNext()) ReportError(MapError(error));
    return;
  }
  const auto waited = std::chrono::steady_clock::now() - connect_started_;
  if (waited >= std::chrono::milliseconds(connect_timeout_ms_)) {
    CloseFd();
    ReportError(kErrorTimedOut);
  }
}

void PosixClientSocket::PollConnected() {
  const unsigned generation = generation_;
  // Room to write is asked for only after a short or failed write; otherwise an idle socket would
  // be reported ready nearly every time.
  pollfd entry{fd_, static_cast<short>(POLLIN | (want_write_ ? POLLOUT : 0)), 0};
  if (::poll(&entry, 1, 0) <= 0) return;
  if ((entry.revents & POLLERR) != 0) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) {
      ReportError(MapError(error));
      return;
    }
  }
  if ((entry.revents & (POLLIN | POLLHUP)) != 0) {
    if (BytesWaiting() > 0) {
      if (events_ != nullptr) events_->OnRead();
      if (generation != generation_) return;
    } else {
      char byte;
      // Readable with no bytes counted usually means end of stream. Peeking tells that (0) from an
      // error or from data that has just arrived, and leaves the byte for Read.
      const ssize_t peeked = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
      if (peeked == 0) {
        Close();  // the peer closed its side and everything it sent was read
        return;
      }
      if (peeked < 0 && !WouldBlock(errno)) {
        ReportError(MapError(errno));
        return;
      }
      if (peeked > 0 && events_ != nullptr) {
        events_->OnRead();
        if (generation != generation_) return;
      }
    }
  }
  if (want_write_ && (entry.revents & POLLOUT) != 0) {
    // Cleared first, so that a Write inside the handler can set it again.
    want_write_ = false;
    if (events_ != nullptr) events_->OnWrite();
  }
}

}  // namespace vh
