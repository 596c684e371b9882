#pragma once
#include "net/frame_codec.h"
#include "protocol/message_types.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vh {

// One outbound message being built: little-endian fields appended in order. It holds at most
// the longest message the connection can send; a word string is cut to fit, other fields past
// the capacity are dropped (no builder comes near it).
class OutMessage {
 public:
  static constexpr int kCapacity = kMaxMessageBytes;

  explicit OutMessage(OutType type) { U8(Code(type)); }
  // Any type byte (tests and tools build inbound messages with it too).
  explicit OutMessage(uint8_t type) { U8(type); }

  OutMessage& U8(uint8_t value);
  OutMessage& U16(uint16_t value);
  OutMessage& U32(uint32_t value);
  // A fixed text field of width bytes: the text, one zero byte, zeros to the end.
  OutMessage& Field(std::string_view text, int width);
  OutMessage& WordString(std::string_view text);

  const uint8_t* data() const { return bytes_.data(); }
  int length() const { return length_; }
  std::span<const uint8_t> bytes() const { return {bytes_.data(), static_cast<size_t>(length_)}; }

 private:
  std::array<uint8_t, kCapacity> bytes_{};
  int length_ = 0;
};

}  // namespace vh
