#pragma once
#include "net/com_data.h"
#include "protocol/out_message.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vh::testing {

// Builds an inbound message field by field, little-endian.
class InMessage {
 public:
  explicit InMessage(uint8_t type) { U8(type); }
  InMessage& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  InMessage& U16(uint16_t v) {
    return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8));
  }
  InMessage& U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16));
  }
  // A fixed text field of width bytes.
  InMessage& Field(const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
  }
  InMessage& Word(const std::string& text) {
    U16(static_cast<uint16_t>(text.size()));
    for (char c : text) U8(static_cast<uint8_t>(c));
    return *this;
  }
  // A word string whose length field says more than a reader takes.
  InMessage& LongWord(uint16_t claimed, const std::string& text) {
    U16(claimed);
    for (char c : text) U8(static_cast<uint8_t>(c));
    return *this;
  }
  TComData Done() const {
    TComData m;
    m.Len = static_cast<int32_t>(bytes_.size());
    for (size_t i = 0; i < bytes_.size() && i < m.Data.size(); ++i) m.Data[i] = bytes_[i];
    return m;
  }
  operator TComData() const { return Done(); }

 private:
  std::vector<uint8_t> bytes_;
};

// Message 23: a bag slot filled.
inline TComData BagItem(uint8_t slot, uint16_t icon, uint8_t kind, const std::string& text) {
  return InMessage(23).U8(slot).U16(icon).U8(kind).Word(text);
}
// Message 25: a spell slot filled.
inline TComData Spell(uint8_t slot, uint8_t target, uint8_t number, uint16_t icon,
                      const std::string& text) {
  return InMessage(25).U8(slot).U8(target).U8(number).U16(icon).U16(0).Word(text);
}

inline std::vector<uint8_t> Bytes(const OutMessage& m) {
  return {m.bytes().begin(), m.bytes().end()};
}
inline std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> b) {
  return b;
}

}  // namespace vh::testing
