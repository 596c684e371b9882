#pragma once
#include <array>
#include <cstdint>

namespace vh {

inline constexpr int kRecvBufferSize = 8192;
// Equal positions always mean empty, so the ring holds one byte less than its size.
inline constexpr int kRecvBufferCapacity = kRecvBufferSize - 1;

// The receive ring: bytes from the socket's read events, taken out by the main tick.
class TBufferClass {
 public:
  void Clear();
  // Bytes held: 0 .. kRecvBufferCapacity.
  int Count() const;
  // Bytes that can still be written.
  int Free() const { return kRecvBufferCapacity - Count(); }
  // Stores all n bytes, wrapping at the end of the ring, or nothing when they do not fit.
  bool Write(int n, const uint8_t* bytes);
  // Takes up to max bytes into dest; returns the count taken.
  int Read(int max, uint8_t* dest);

  int32_t ReadPos() const { return read_pos_; }
  int32_t WritePos() const { return write_pos_; }

 private:
  std::array<uint8_t, kRecvBufferSize> buf_{};
  int32_t read_pos_ = 0;
  int32_t write_pos_ = 0;
};

}  // namespace vh
