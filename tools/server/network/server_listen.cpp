// Where the server listens: every address of every host entry, IPv4 and IPv6, on one port.
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "server/log/server_log.h"
#include "server/network/server_core.h"
#include "server/network/socket_address.h"

namespace vh::server {

namespace {

// The receive buffer of --slow-read.
constexpr int kSlowReceiveBuffer = 1024;

}  // namespace

bool Server::Listen(const std::string& entry, int listener, int port, std::string& error) {
  size_t start = 0;
  while (start <= entry.size()) {
    const size_t comma = std::min(entry.find(',', start), entry.size());
    const std::string host = entry.substr(start, comma - start);
    start = comma + 1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || found == nullptr) {
      error = "cannot resolve " + host + ": " + gai_strerror(rc);
      return false;
    }
    // A name may stand for an address of each family (localhost: ::1 and 127.0.0.1); each is
    // bound once.
    std::vector<std::string> bound;
    bool ok = true;
    for (const addrinfo* a = found; a != nullptr && ok; a = a->ai_next) {
      if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
      sockaddr_storage address{};
      std::memcpy(&address, a->ai_addr, a->ai_addrlen);
      const std::string shown = AddressText(address);
      if (std::find(bound.begin(), bound.end(), shown) != bound.end()) continue;
      bound.push_back(shown);
      ok = ListenOn(reinterpret_cast<const sockaddr*>(&address), a->ai_addrlen, shown, listener,
                    port, error);
      port = port_;
      if (options_.refuse) break;
    }
    freeaddrinfo(found);
    if (!ok) return false;
    if (options_.refuse) return true;
  }
  return true;
}

bool Server::ListenOn(const sockaddr* address, socklen_t length, const std::string& shown,
                      int listener, int port, std::string& error) {
  sockaddr_storage addr{};
  std::memcpy(&addr, address, length);
  if (addr.ss_family == AF_INET6) {
    reinterpret_cast<sockaddr_in6&>(addr).sin6_port = htons(static_cast<uint16_t>(port));
  } else {
    reinterpret_cast<sockaddr_in&>(addr).sin_port = htons(static_cast<uint16_t>(port));
  }
  const int fd = socket(addr.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error = shown + ": socket: " + std::strerror(errno);
    return false;
  }
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // An IPv6 socket takes IPv6 alone, so that "::" and "0.0.0.0" can both be bound on the port.
  if (addr.ss_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
  if (options_.slow_read) {
    // Accepted sockets inherit it, so the client's sends soon stay pending.
    const int size = kSlowReceiveBuffer;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0) {
    error = shown + ": bind: " + std::strerror(errno);
    close(fd);
    return false;
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = PortOf(addr);
  if (options_.refuse) {
    close(fd);  // bound, never listening: connects to the port are refused
    return true;
  }
  if (listen(fd, SOMAXCONN) != 0) {
    error = shown + ": listen: " + std::strerror(errno);
    close(fd);
    return false;
  }
  listen_fds_.push_back(fd);
  listen_index_.push_back(listener);
  const bool v6 = addr.ss_family == AF_INET6;
  Log(LogLevel::kInfo,
      "listening on " + (v6 ? "[" + shown + "]" : shown) + ":" + std::to_string(port_));
  return true;
}

}  // namespace vh::server
