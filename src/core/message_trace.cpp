/*
 * Formats messages as one-line hex dumps and prints them to the stream the trace was given. Both
 * trace methods go through FormatTraceLine and differ only in the direction flag, which picks the
 * arrow, the name lookup and whether masking applies.
 */
#include "core/message_trace.h"

#include "protocol/message_names.h"
#include "protocol/message_types.h"

namespace vh {

namespace {

// The log-on and create-account requests carry the password in bytes 33..64.
constexpr int kPasswordFirst = 33;
constexpr int kPasswordLast = 64;

// Only sent messages are tested, since the same type number has a separate meaning when received.
bool Masked(bool sent, uint8_t type, int index) {
  return sent && (type == Code(OutType::kLogOn) || type == Code(OutType::kCreateAccount)) &&
         index >= kPasswordFirst && index <= kPasswordLast;
}

}  // namespace

std::string FormatTraceLine(bool sent, const uint8_t* bytes, int length) {
  if (length < 0) length = 0;
  // An empty message has no type byte, so 0 stands in.
  const uint8_t type = length > 0 ? bytes[0] : 0;
  std::string line = sent ? "-> " : "<- ";
  line += std::to_string(type);
  line += ' ';
  line += sent ? OutboundName(type) : InboundName(type);
  line += ':';
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < length; ++i) {
    line += ' ';
    if (Masked(sent, type, i)) {
      line += "**";
    } else {
      line += kHex[bytes[i] >> 4];
      line += kHex[bytes[i] & 15];
    }
  }
  return line;
}

void StderrMessageTrace::Received(const uint8_t* bytes, int length) {
  std::fprintf(out_, "%s\n", FormatTraceLine(false, bytes, length).c_str());
}

void StderrMessageTrace::Sent(const uint8_t* bytes, int length) {
  std::fprintf(out_, "%s\n", FormatTraceLine(true, bytes, length).c_str());
}

}  // namespace vh
