/*
 * Implements a byte ring in a fixed array: Write moves only the write position, Read only the read
 * position, and both wrap at the array's end.
 */
#include "net/buffer_class.h"

#include <algorithm>
#include <cstring>

namespace vh {

void TBufferClass::Clear() {
  read_pos_ = 0;
  write_pos_ = 0;
}

int TBufferClass::Count() const {
  const int held = write_pos_ - read_pos_;
  // After a wrap the difference is negative: write 10, read 8190 gives -8180 + 8192 = 12.
  return held < 0 ? held + kRecvBufferSize : held;
}

bool TBufferClass::Write(int n, const uint8_t* bytes) {
  if (n <= 0) return n == 0;
  if (n > Free()) return false;
  // The part before the array's end goes first, the rest to its start: 5 bytes at position 8190
  // split into 2 and 3, leaving write_pos_ at 3.
  const int first = std::min(n, kRecvBufferSize - write_pos_);
  std::memcpy(buf_.data() + write_pos_, bytes, static_cast<size_t>(first));
  std::memcpy(buf_.data(), bytes + first, static_cast<size_t>(n - first));
  write_pos_ = (write_pos_ + n) % kRecvBufferSize;
  return true;
}

int TBufferClass::Read(int max, uint8_t* dest) {
  const int n = std::min(max, Count());
  if (n <= 0) return 0;
  const int first = std::min(n, kRecvBufferSize - read_pos_);
  std::memcpy(dest, buf_.data() + read_pos_, static_cast<size_t>(first));
  std::memcpy(dest + first, buf_.data(), static_cast<size_t>(n - first));
  read_pos_ = (read_pos_ + n) % kRecvBufferSize;
  return n;
}

}  // namespace vh
