#pragma once
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vh {

// One address a TCP connection can be tried on.
struct SocketAddress {
  sockaddr_storage address{};
  socklen_t length = 0;
};

// What a look-up of a host and port found: the addresses, or the reason there are none.
struct LookupResult {
  std::vector<SocketAddress> addresses;
  std::string reason;  // set when addresses is empty
};

// Looks a server name up without making the loop wait for a name server: numeric addresses
// are converted at once, names on a worker thread whose result the loop takes when it is
// there. A look-up that is abandoned (closed, or started again) finishes on its own and its
// result is thrown away.
class AddressLookup {
 public:
  // Resolves host and port the blocking way (getaddrinfo unless replaced).
  using Resolver = std::function<LookupResult(const std::string& host, int port)>;

  AddressLookup();
  ~AddressLookup();
  AddressLookup(const AddressLookup&) = delete;
  AddressLookup& operator=(const AddressLookup&) = delete;

  // The numeric address and port, or nullopt when host is a name that needs a look-up.
  static std::optional<LookupResult> Numeric(const std::string& host, int port);
  // getaddrinfo: every TCP address of the host.
  static LookupResult Resolve(const std::string& host, int port);

  // Starts looking host up on the worker; any earlier look-up is abandoned.
  void Start(const std::string& host, int port);
  // The result once the worker has it (the look-up is then over); nullopt while it runs or
  // when none was started.
  std::optional<LookupResult> Take();
  void Abandon();
  bool Running() const { return shared_ != nullptr; }

  void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  Resolver resolver_;
};

}  // namespace vh
