#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/buffer_class.h"
#include "net/com_data.h"

namespace vh::server {

// Output a connection may hold for a client that does not read before it is dropped: a little
// more than a full minute of busy town traffic for one player, and far less than what would
// hurt the server with the connection cap full.
inline constexpr size_t kMaxBufferedOutput = 256 * 1024;

// The byte side of one client connection, without the socket: a receive ring the socket's bytes
// go into, the frame accumulator, and a bounded queue of frame text waiting to be sent. The
// event loop moves bytes between it and the socket; the game sees whole messages.
class Connection {
 public:
  explicit Connection(uint32_t id) : id_(id) {}

  uint32_t Id() const { return id_; }

  // Room left in the receive ring.
  int ReceiveRoom() const { return ring_.Free(); }
  // Stores received bytes; false (nothing stored) when they do not fit the ring.
  bool Store(const uint8_t* bytes, int n) { return ring_.Write(n, bytes); }
  // Frames and decodes everything in the ring, calling on_message with each message.
  template <typename OnMessage>
  void TakeMessages(OnMessage&& on_message) {
    uint8_t chunk[1024];
    while (ring_.Count() > 0) {
      const int n = ring_.Read(static_cast<int>(sizeof chunk), chunk);
      for (int i = 0; i < n; ++i) {
        if (!Frame(chunk[i])) continue;
        on_message(
            std::span<const uint8_t>(message_.Data.data(), static_cast<size_t>(message_.Len)));
      }
    }
  }

  // Queues the frame of a message; false when the queue would pass kMaxBufferedOutput.
  bool QueueMessage(std::span<const uint8_t> message);
  // Queues bytes as they are (the scripts' raw sends); false likewise.
  bool QueueRaw(std::span<const uint8_t> bytes);
  bool HasOutput() const { return out_head_ < out_.size(); }
  size_t Buffered() const { return out_.size() - out_head_; }
  // The bytes waiting to be sent, and the count the socket took of them.
  std::span<const uint8_t> Output() const {
    return std::span<const uint8_t>(out_).subspan(out_head_);
  }
  void Sent(size_t n);
  // The queue passed its bound at some point: the client is dropped.
  bool Overflowed() const { return overflowed_; }

 private:
  // Feeds one character to the accumulator; true when a message was decoded into message_.
  bool Frame(uint8_t ch);

  // The output first: it is what the sends touch, for every connection a message goes to.
  uint32_t id_;
  bool overflowed_ = false;
  std::vector<uint8_t> out_;
  size_t out_head_ = 0;
  TBufferClass ring_;
  TComData frame_;
  TComData message_;
};

}  // namespace vh::server
