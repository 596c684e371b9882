#pragma once
#include "net/com_data.h"
#include "protocol/action_params.h"
#include "protocol/appearance.h"
#include "protocol/message_types.h"
#include "protocol/object_id.h"
#include "protocol/word_string.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vh {

// Bounds-checked little-endian reads at fixed offsets of one message. Everything past the
// message's length (or past the buffer, whatever Len claims) reads as zero, so a short message
// gives zero fields and never a read outside the buffer.
class MessageReader {
 public:
  explicit MessageReader(const TComData& message);
  // The message's bytes from the type byte on (the server's messages).
  explicit MessageReader(std::span<const uint8_t> message) : bytes_(message) {}

  uint8_t Type() const { return U8(0); }
  InType InboundType() const { return static_cast<InType>(U8(0)); }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  // The bytes from offset on (empty past the end).
  std::span<const uint8_t> From(size_t offset) const;

  uint8_t U8(size_t offset) const;
  uint16_t U16(size_t offset) const;
  uint32_t U32(size_t offset) const;
  ObjectId Id(size_t offset) const { return U32(offset); }
  std::string WordString(size_t offset) const;
  // A fixed text field of width bytes: the text up to its zero byte (the whole field when it
  // holds none).
  std::string Field(size_t offset, size_t width) const;
  TAppearance Appearance(size_t offset) const;
  TVisualState Visual(size_t offset) const;
  // Copies count bytes from offset to out, zeros past the end.
  void Copy(size_t offset, uint8_t* out, size_t count) const;

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace vh
