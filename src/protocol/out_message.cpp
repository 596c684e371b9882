/*
 * Appends fields at length_, which stays between 0 and kCapacity. Wider integers go through U8 low
 * byte first, and each call returns the message for chaining.
 */
#include "protocol/out_message.h"

#include "protocol/message_text.h"
#include "protocol/word_string.h"

namespace vh {

OutMessage& OutMessage::U8(uint8_t value) {
  if (length_ < kCapacity) bytes_[static_cast<size_t>(length_++)] = value;
  return *this;
}

OutMessage& OutMessage::U16(uint16_t value) {
  U8(static_cast<uint8_t>(value & 0xFF));
  return U8(static_cast<uint8_t>(value >> 8));
}

OutMessage& OutMessage::U32(uint32_t value) {
  U16(static_cast<uint16_t>(value & 0xFFFF));
  return U16(static_cast<uint16_t>(value >> 16));
}

OutMessage& OutMessage::Field(std::string_view text, int width) {
  int room = kCapacity - length_;
  // With 10 bytes left, a field of 32 shrinks to 10 and holds at most 9 characters.
  if (width > room) width = room;
  if (width <= 0) return *this;
  std::span<uint8_t> field(bytes_.data() + length_, static_cast<size_t>(width));
  for (uint8_t& b : field) b = 0;
  CopyToField(field, text);
  length_ += width;
  return *this;
}

OutMessage& OutMessage::WordString(std::string_view text) {
  std::span<uint8_t> rest(bytes_.data() + length_, static_cast<size_t>(kCapacity - length_));
  // With fewer than two bytes left the writer returns 0, and length_ stays as it is.
  length_ += static_cast<int>(vh::WriteWordString(rest, text));
  return *this;
}

}  // namespace vh
