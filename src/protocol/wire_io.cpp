#include "protocol/wire_io.h"

#include "protocol/word_string.h"

#include <algorithm>

namespace vh {

void WireReader::Record(TAppearance& look) {
  look = bytes_.Appearance(Take(TAppearance::kSize));
}

void WireReader::Record(TVisualState& visual) {
  visual = bytes_.Visual(Take(TVisualState::kSize));
}

void WireReader::WordString(std::string& text) {
  const size_t at = next_;
  const std::span<const uint8_t> rest = bytes_.From(at);
  text = ReadWordString(rest);
  const size_t length = static_cast<size_t>(WordStringSize(rest)) - 2;
  next_ = at + 2 + length;
  // Short when the length field is cut, or the text stops at the message's end before its
  // length and before a zero byte.
  if (rest.size() < 2)
    short_ = true;
  else if (length <= static_cast<size_t>(kMaxWordString) && text.size() < length &&
           2 + text.size() >= rest.size())
    short_ = true;
}

void WireReader::Terminated(std::string& text) {
  const size_t size = bytes_.Bytes().size();
  text = next_ < size ? bytes_.Field(next_, size - next_) : std::string();
  next_ = std::max(next_, size);
}

void WireWriter::Terminated(const std::string& text) {
  for (char c : text) {
    if (c == 0) break;
    out_.U8(static_cast<uint8_t>(c));
  }
  out_.U8(0);
}

void WireWriter::Record(const TAppearance& look) {
  std::array<uint8_t, TAppearance::kSize> bytes{};
  WriteAppearance(look, bytes.data());
  Bytes(bytes);
}

void WireWriter::Record(const TVisualState& visual) {
  std::array<uint8_t, TVisualState::kSize> bytes{};
  WriteVisualState(visual, bytes.data());
  Bytes(bytes);
}

}  // namespace vh
