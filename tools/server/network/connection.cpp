#include "server/network/connection.h"

#include "net/frame_codec.h"

#include <algorithm>

namespace vh::server {

bool Connection::Frame(uint8_t ch) {
  if (!AddFrameChar(frame_, ch)) return false;
  DecodeFrame(frame_, message_);
  ClearFrame(frame_);
  return true;
}

bool Connection::QueueMessage(std::span<const uint8_t> message) {
  const int length = static_cast<int>(std::min<size_t>(message.size(), kMaxMessageBytes));
  const size_t frame = static_cast<size_t>(EncodedFrameLength(length));
  if (overflowed_ || Buffered() + frame > kMaxBufferedOutput) {
    overflowed_ = true;
    return false;
  }
  const size_t at = out_.size();
  out_.resize(at + frame);
  EncodeFrameText(message.data(), length, out_.data() + at);
  return true;
}

bool Connection::QueueRaw(std::span<const uint8_t> bytes) {
  if (overflowed_ || Buffered() + bytes.size() > kMaxBufferedOutput) {
    overflowed_ = true;
    return false;
  }
  out_.insert(out_.end(), bytes.begin(), bytes.end());
  return true;
}

void Connection::Sent(size_t n) {
  out_head_ += std::min(n, Buffered());
  if (out_head_ == out_.size()) {
    out_.clear();
    out_head_ = 0;
  } else if (out_head_ >= 64 * 1024 && out_head_ * 2 >= out_.size()) {
    // Keep the queue compact: drop what went out once it is most of the buffer.
    out_.erase(out_.begin(), out_.begin() + static_cast<long>(out_head_));
    out_head_ = 0;
  }
}

}  // namespace vh::server
