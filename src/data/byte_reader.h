#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace vh {

// Bounds-checked little-endian reader over a byte buffer. Reading past the end yields zeros and
// marks the reader as short; callers check Remaining() before reading a block they rely on.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool Has(uint64_t count) const { return count <= Remaining(); }
  // True once any read asked for more than was left.
  bool Short() const { return short_; }

  uint8_t U8() {
    uint8_t b[1] = {};
    Copy(b, 1);
    return b[0];
  }
  uint16_t U16() {
    uint8_t b[2] = {};
    Copy(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    uint8_t b[4] = {};
    Copy(b, 4);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }

  // Copies count bytes (zeros past the end).
  void Bytes(void* out, size_t count) { Copy(static_cast<uint8_t*>(out), count); }
  // The next count bytes without copying; an empty span (and Short()) when fewer are left.
  std::span<const uint8_t> Take(size_t count) {
    if (!Has(count)) {
      short_ = true;
      pos_ = bytes_.size();
      return {};
    }
    std::span<const uint8_t> out = bytes_.subspan(pos_, count);
    pos_ += count;
    return out;
  }
  void Skip(size_t count) {
    if (!Has(count)) {
      short_ = true;
      pos_ = bytes_.size();
      return;
    }
    pos_ += count;
  }

 private:
  void Copy(uint8_t* out, size_t count) {
    size_t n = count <= Remaining() ? count : Remaining();
    if (n > 0) std::memcpy(out, bytes_.data() + pos_, n);
    if (n < count) {
      std::memset(out + n, 0, count - n);
      short_ = true;
    }
    pos_ += n;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool short_ = false;
};

}  // namespace vh
