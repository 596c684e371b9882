/*
 * Turns a host and port into socket addresses with getaddrinfo, at once for numeric text or on a
 * detached thread for names. Start gives the object and the thread one shared block; the thread
 * fills it under the mutex and sets done, and Take moves the result out after that. Abandoning
 * only drops the object's pointer, so a late answer lands in a block that nobody reads.
 */
#include "platform/posix/address_lookup.h"

#include <netdb.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

namespace vh {

struct AddressLookup::Shared {
  std::mutex mutex;
  bool done = false;
  LookupResult result;
};

namespace {

LookupResult FromAddrinfo(const std::string& host, int port, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = flags;
  addrinfo* found = nullptr;
  LookupResult result;
  const int status = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (status != 0) {
    // EAI_SYSTEM means that the cause is in errno; the other codes have their own texts.
    result.reason = status == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(status);
    return result;
  }
  for (const addrinfo* info = found; info != nullptr; info = info->ai_next) {
    // A longer address would overflow the fixed-size storage in the copy below.
    if (info->ai_addrlen > sizeof(sockaddr_storage)) continue;
    SocketAddress address;
    std::memcpy(&address.address, info->ai_addr, info->ai_addrlen);
    address.length = info->ai_addrlen;
    result.addresses.push_back(address);
  }
  ::freeaddrinfo(found);
  if (result.addresses.empty()) result.reason = "no address for the name";
  return result;
}

}  // namespace

AddressLookup::AddressLookup() : resolver_(&AddressLookup::Resolve) {}

AddressLookup::~AddressLookup() {
  Abandon();
}

std::optional<LookupResult> AddressLookup::Numeric(const std::string& host, int port) {
  // AI_NUMERICHOST rules out a name query, so this cannot wait; a name simply fails and becomes
  // nullopt.
  LookupResult result = FromAddrinfo(host, port, AI_NUMERICHOST | AI_NUMERICSERV);
  if (result.addresses.empty()) return std::nullopt;
  return result;
}

LookupResult AddressLookup::Resolve(const std::string& host, int port) {
  return FromAddrinfo(host, port, AI_NUMERICSERV);
}

void AddressLookup::Start(const std::string& host, int port) {
  Abandon();
  shared_ = std::make_shared<Shared>();
  // The worker owns its share of the state: an abandoned look-up may outlive this object.
  std::thread([shared = shared_, resolver = resolver_, host, port] {
    // Runs before the lock is taken, so Take never waits for a slow look-up.
    LookupResult result = resolver(host, port);
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->result = std::move(result);
    shared->done = true;
  }).detach();
}

std::optional<LookupResult> AddressLookup::Take() {
  if (!shared_) return std::nullopt;
  LookupResult result;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (!shared_->done) return std::nullopt;
    result = std::move(shared_->result);
  }
  shared_.reset();
  return result;
}

void AddressLookup::Abandon() {
  shared_.reset();
}

}  // namespace vh
