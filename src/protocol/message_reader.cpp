/*
 * Reads the fields of one message through a view cut to its usable length. The integer, Field and
 * Copy reads all go through U8, so its zero past the end carries over to them. The view holds no
 * copy, so the message must outlive the reader.
 */
#include "protocol/message_reader.h"

#include "protocol/word_string.h"

#include <algorithm>

namespace vh {

MessageReader::MessageReader(const TComData& message) {
  // Clamping comes before the cast, which would turn a Len of -1 into a huge size.
  size_t len = static_cast<size_t>(std::clamp<int32_t>(message.Len, 0, kComDataSize));
  bytes_ = std::span<const uint8_t>(message.Data.data(), len);
}

std::span<const uint8_t> MessageReader::From(size_t offset) const {
  if (offset >= bytes_.size()) return {};
  return bytes_.subspan(offset);
}

uint8_t MessageReader::U8(size_t offset) const {
  return offset < bytes_.size() ? bytes_[offset] : 0;
}

uint16_t MessageReader::U16(size_t offset) const {
  // Bytes 34 12 give 0x1234; if only the first lies inside the message, the result is 0x34.
  return static_cast<uint16_t>(U8(offset) | (U8(offset + 1) << 8));
}

uint32_t MessageReader::U32(size_t offset) const {
  return static_cast<uint32_t>(U16(offset)) | (static_cast<uint32_t>(U16(offset + 2)) << 16);
}

std::string MessageReader::WordString(size_t offset) const {
  return ReadWordString(From(offset));
}

std::string MessageReader::Field(size_t offset, size_t width) const {
  std::string text;
  for (size_t i = 0; i < width; ++i) {
    const uint8_t b = U8(offset + i);
    if (b == 0) break;
    text.push_back(static_cast<char>(b));
  }
  return text;
}

TAppearance MessageReader::Appearance(size_t offset) const {
  return ReadAppearance(bytes_, offset);
}

TVisualState MessageReader::Visual(size_t offset) const {
  return ReadVisualState(bytes_, offset);
}

void MessageReader::Copy(size_t offset, uint8_t* out, size_t count) const {
  for (size_t i = 0; i < count; ++i) out[i] = U8(offset + i);
}

}  // namespace vh
