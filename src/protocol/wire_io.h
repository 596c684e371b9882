#pragma once
#include "net/com_data.h"
#include "protocol/appearance.h"
#include "protocol/message_reader.h"
#include "protocol/message_types.h"
#include "protocol/out_message.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The two ends of a message layout. Every message record names its fields once, in wire order,
// in a member template Fields(io); WireReader walks them to decode a message, WireWriter to
// build one, and the layout test walks them with a probe that notes each field's offset and
// width. Nothing else knows where a field lies.
namespace vh {

// Reads the fields of one message in order, from the byte after the type on. Fields that reach
// past the end of the message read as zero, and the reader notes the message as short.
class WireReader {
 public:
  explicit WireReader(const TComData& message) : bytes_(message) {}
  explicit WireReader(std::span<const uint8_t> message) : bytes_(message) {}

  uint8_t Type() const { return bytes_.U8(0); }

  void U8(uint8_t& value) { value = bytes_.U8(Take(1)); }
  void U16(uint16_t& value) { value = bytes_.U16(Take(2)); }
  void U32(uint32_t& value) { value = bytes_.U32(Take(4)); }
  void I32(int32_t& value) { value = static_cast<int32_t>(bytes_.U32(Take(4))); }
  void Record(TAppearance& look);
  void Record(TVisualState& visual);
  template <size_t N>
  void Bytes(std::array<uint8_t, N>& out) {
    bytes_.Copy(Take(N), out.data(), N);
  }
  template <size_t N>
  void U16s(std::array<uint16_t, N>& out) {
    for (uint16_t& value : out) U16(value);
  }
  // A zero-terminated text in a field of width bytes.
  void Field(std::string& text, size_t width) { text = bytes_.Field(Take(width), width); }
  // A word string (see word_string.h); it ends the layouts that carry one.
  void WordString(std::string& text);
  // A zero-terminated text that ends the message (its end ends the text too).
  void Terminated(std::string& text);
  // Bytes the client does not read.
  void Skip(size_t width) { Take(width); }

  // A field reached past the end of the message.
  bool Short() const { return short_; }

 private:
  // The offset of the next field of width bytes; moves past it.
  size_t Take(size_t width) {
    const size_t at = next_;
    next_ += width;
    if (next_ > bytes_.Bytes().size()) short_ = true;
    return at;
  }

  MessageReader bytes_;
  size_t next_ = 1;
  bool short_ = false;
};

// Writes the fields of one message in order after its type byte. A word string is cut to its
// first 4093 bytes and to what the message can hold.
class WireWriter {
 public:
  explicit WireWriter(OutMessage& out) : out_(out) {}

  void U8(const uint8_t& value) { out_.U8(value); }
  void U16(const uint16_t& value) { out_.U16(value); }
  void U32(const uint32_t& value) { out_.U32(value); }
  void I32(const int32_t& value) { out_.U32(static_cast<uint32_t>(value)); }
  void Record(const TAppearance& look);
  void Record(const TVisualState& visual);
  template <size_t N>
  void Bytes(const std::array<uint8_t, N>& bytes) {
    for (uint8_t b : bytes) out_.U8(b);
  }
  template <size_t N>
  void U16s(const std::array<uint16_t, N>& values) {
    for (uint16_t value : values) out_.U16(value);
  }
  // The text cut so that its terminator lies inside the field, zeros to the field's end.
  void Field(const std::string& text, size_t width) { out_.Field(text, static_cast<int>(width)); }
  void WordString(const std::string& text) { out_.WordString(text); }
  void Terminated(const std::string& text);
  // Zeros where the reader skips.
  void Skip(size_t width) {
    for (size_t i = 0; i < width; ++i) out_.U8(0);
  }

 private:
  OutMessage& out_;
};

// The record of a message: the type from its first byte, the fields by the record's layout.
// When whole is given it tells whether every field lay inside the message.
template <class Record, class Bytes>
Record Decode(const Bytes& message, bool* whole = nullptr) {
  WireReader reader(message);
  Record record;
  record.Type = static_cast<decltype(record.Type)>(reader.Type());
  record.Fields(reader);
  if (whole != nullptr) *whole = !reader.Short();
  return record;
}

// The message of a record: its type byte, then its fields.
template <class Record>
OutMessage Encode(const Record& record) {
  OutMessage out(Code(record.Type));
  Record copy = record;  // Fields() serves both directions and so takes its record mutable
  WireWriter writer(out);
  copy.Fields(writer);
  return out;
}

// A built message as a received one (its bytes, the rest zero): for messages the client hands
// its own parts.
inline void ToComData(const OutMessage& out, TComData& message) {
  message = TComData{};
  std::copy(out.bytes().begin(), out.bytes().end(), message.Data.begin());
  message.Len = out.length();
}

}  // namespace vh
