#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "net/com_data.h"

namespace vh::server {

// A blocking test client of the server speaking frames with the client's own codec, with a
// time limit on every wait.
class FrameClient {
 public:
  FrameClient() = default;
  ~FrameClient() { Close(); }
  FrameClient(const FrameClient&) = delete;
  FrameClient& operator=(const FrameClient&) = delete;
  FrameClient(FrameClient&& other) noexcept;

  // Connects to 127.0.0.1 (or host, IPv4 or IPv6) from the source address given (empty: any;
  // IPv4 only).
  bool Connect(int port, const std::string& source = "", const std::string& host = "127.0.0.1");
  // Sends one message framed; false when the socket did not take all of it.
  bool Send(const std::vector<uint8_t>& message);
  // The next decoded message; empty on timeout or close.
  std::vector<uint8_t> Receive(int timeout_ms = 5000);
  // Messages until one of the type arrives (included), or until the time runs out.
  std::vector<std::vector<uint8_t>> Until(uint8_t type, int timeout_ms);
  // Raw bytes until the peer closes or the time runs out.
  std::string ReadAll(int timeout_ms = 5000);
  // Whether the server has closed the connection (within the time given).
  bool ClosedByPeer(int timeout_ms);
  void Close();
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
  TComData frame_;
  std::string buffered_;
  size_t pos_ = 0;
};

// A request of 16-bit fields after its type byte.
std::vector<uint8_t> Request(uint8_t type, std::initializer_list<uint16_t> words);
// The log-on request (3) with its two 32-byte fields.
std::vector<uint8_t> LogOnRequest(const std::string& id, const std::string& password);

// The first message of the type among the messages; empty when there is none.
std::vector<uint8_t> FirstOf(const std::vector<std::vector<uint8_t>>& messages, uint8_t type);

}  // namespace vh::server
