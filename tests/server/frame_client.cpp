#include "frame_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "net/frame_codec.h"

namespace vh::server {

FrameClient::FrameClient(FrameClient&& other) noexcept
    : fd_(other.fd_),
      frame_(other.frame_),
      buffered_(std::move(other.buffered_)),
      pos_(other.pos_) {
  // Otherwise both destructors would close the same descriptor, which may by then belong to
  // another socket.
  other.fd_ = -1;
}

bool FrameClient::Connect(int port, const std::string& source, const std::string& host) {
  Close();
  if (host.find(':') != std::string::npos) {
    // An IPv6 address (no source address for these).
    sockaddr_in6 addr6{};
    addr6.sin6_family = AF_INET6;
    addr6.sin6_port = htons(static_cast<uint16_t>(port));
    if (!source.empty() || inet_pton(AF_INET6, host.c_str(), &addr6.sin6_addr) != 1) return false;
    fd_ = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&addr6), sizeof addr6) == 0;
  }
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  if (!source.empty()) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    if (inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1 ||
        bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
      return false;
    }
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return false;
  return connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

bool FrameClient::Send(const std::vector<uint8_t>& message) {
  std::vector<uint8_t> text(static_cast<size_t>(EncodedFrameLength(int(message.size()))));
  EncodeFrameText(message.data(), static_cast<int>(message.size()), text.data());
  // MSG_NOSIGNAL makes a send to a closed connection fail here; a SIGPIPE would end the whole test
  // program.
  return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

std::vector<uint8_t> FrameClient::Receive(int timeout_ms) {
  while (true) {
    // One chunk can hold several frames or part of one. Bytes after a finished frame wait at pos_,
    // and an unfinished frame stays in frame_ even across a timeout. New data is read only when
    // the buffer is used up, so overwriting it loses nothing.
    while (pos_ < buffered_.size()) {
      if (AddFrameChar(frame_, static_cast<uint8_t>(buffered_[pos_++]))) {
        TComData message;
        DecodeFrame(frame_, message);
        ClearFrame(frame_);
        return std::vector<uint8_t>(message.Data.begin(), message.Data.begin() + message.Len);
      }
    }
    pollfd p{fd_, POLLIN, 0};
    // The limit starts anew with every wait, so a frame arriving in pieces may take longer in
    // total.
    if (poll(&p, 1, timeout_ms) <= 0) return {};
    char chunk[4096];
    const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) return {};
    buffered_.assign(chunk, static_cast<size_t>(got));
    pos_ = 0;
  }
}

std::vector<std::vector<uint8_t>> FrameClient::Until(uint8_t type, int timeout_ms) {
  std::vector<std::vector<uint8_t>> all;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    // Time can run out between the loop test and this line; a negative timeout would make poll
    // wait forever, so at least 1 is passed.
    std::vector<uint8_t> m = Receive(static_cast<int>(std::max<long long>(left, 1)));
    if (m.empty()) break;
    all.push_back(m);
    if (m[0] == type) break;
  }
  return all;
}

std::string FrameClient::ReadAll(int timeout_ms) {
  // Starts with the bytes Receive has read but not yet decoded.
  std::string all = buffered_.substr(pos_);
  buffered_.clear();
  pos_ = 0;
  char chunk[4096];
  while (true) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) break;
    const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    all.append(chunk, static_cast<size_t>(got));
  }
  return all;
}

bool FrameClient::ClosedByPeer(int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  char chunk[4096];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
    // Arriving data is thrown away until recv reports the end; an error such as a reset counts as
    // closed too.
    if (got <= 0) return true;
  }
}

void FrameClient::Close() {
  if (fd_ >= 0) close(fd_);
  // Makes a second Close harmless, as when the destructor follows an explicit one.
  fd_ = -1;
}

std::vector<uint8_t> Request(uint8_t type, std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> m = {type};
  for (uint16_t w : words) {
    // Low byte first: 0x1234 goes out as 34 12.
    m.push_back(static_cast<uint8_t>(w));
    m.push_back(static_cast<uint8_t>(w >> 8));
  }
  return m;
}

std::vector<uint8_t> LogOnRequest(const std::string& id, const std::string& password) {
  // One type byte and two fields of 32, at 1 and 33. Texts are cut to 31 bytes, so each field
  // keeps a closing zero.
  std::vector<uint8_t> m(65, 0);
  m[0] = 3;
  std::copy(id.begin(), id.begin() + static_cast<long>(std::min<size_t>(id.size(), 31)),
            m.begin() + 1);
  std::copy(password.begin(),
            password.begin() + static_cast<long>(std::min<size_t>(password.size(), 31)),
            m.begin() + 33);
  return m;
}

std::vector<uint8_t> FirstOf(const std::vector<std::vector<uint8_t>>& messages, uint8_t type) {
  for (const auto& m : messages) {
    if (!m.empty() && m[0] == type) return m;
  }
  return {};
}

}  // namespace vh::server
