#pragma once
#include "platform/client_socket.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace vh::test {

// A client socket whose peer is the test: inbound bytes are queued by the test, every write is
// recorded, and each write call can be told how much it takes.
class FakeSocket : public ClientSocket {
 public:
  void SetEvents(SocketEvents* events) override { events_ = events; }
  void SetAddress(const std::string& address) override { address_ = address; }
  std::string Address() const override { return address_; }
  void SetPort(int port) override { port_ = port; }
  int Port() const override { return port_; }
  void Open() override { active_ = true; }
  bool Active() const override { return active_; }
  void Close() override {
    ++close_calls;
    const bool was_connected = connected_;
    active_ = false;
    connected_ = false;
    if (was_connected && events_ != nullptr) events_->OnDisconnect();
  }
  int BytesWaiting() override { return static_cast<int>(inbound_.size() - read_pos_); }
  int Read(void* dest, int n) override {
    const int avail = BytesWaiting();
    if (avail == 0 || n <= 0) return -1;
    const int taken = std::min(n, avail);
    std::memcpy(dest, inbound_.data() + read_pos_, static_cast<size_t>(taken));
    read_pos_ += static_cast<size_t>(taken);
    return taken;
  }
  int Write(const void* src, int n) override {
    write_sizes.push_back(n);
    if (!connected_) return 0;
    int limit = n;
    if (!write_limits.empty()) {
      limit = write_limits.front();
      write_limits.pop_front();
      if (limit < 0) return -1;
    }
    const int taken = std::min(n, limit);
    const auto* bytes = static_cast<const uint8_t*>(src);
    written.insert(written.end(), bytes, bytes + taken);
    return taken;
  }
  void Poll() override {}

  // The connection stands: connect event, then the first write-ready event.
  void Connect() {
    active_ = true;
    connected_ = true;
    if (events_ != nullptr) {
      events_->OnConnect();
      events_->OnWrite();
    }
  }
  // Bytes arrive from the peer; with notify, a read event reports them.
  void Arrive(const std::string& bytes, bool notify = true) {
    inbound_.insert(inbound_.end(), bytes.begin(), bytes.end());
    if (notify && events_ != nullptr) events_->OnRead();
  }
  std::string WrittenText() const { return std::string(written.begin(), written.end()); }

  std::vector<uint8_t> written;
  std::vector<int> write_sizes;
  // Per write call: the most it takes; -1 makes it report would-block. Empty: it takes all.
  std::deque<int> write_limits;
  int close_calls = 0;

 private:
  SocketEvents* events_ = nullptr;
  std::string address_;
  int port_ = 0;
  bool active_ = false;
  bool connected_ = false;
  std::vector<uint8_t> inbound_;
  size_t read_pos_ = 0;
};

}  // namespace vh::test
