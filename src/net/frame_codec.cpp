#include "net/frame_codec.h"

#include "platform/log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vh {

namespace {

// Encoding: the two characters of every 12-bit value, first character in the low byte.
constexpr std::array<uint16_t, 4096> MakePairTable() {
  std::array<uint16_t, 4096> t{};
  for (int v = 0; v < 4096; ++v) {
    t[v] = static_cast<uint16_t>((kAlphabetFirst + (v >> 6)) | (kAlphabetFirst + (v & 63)) << 8);
  }
  return t;
}
constexpr std::array<uint16_t, 4096> kPairs = MakePairTable();

// Decoding: what each of the four characters of a group contributes to the group's three bytes
// (first byte lowest). s = character - 59 modulo 256; the bytes are
//   (s0 << 2) | (s1 >> 4),  (s1 << 4) | (s2 >> 2),  (s2 << 6) | s3,
// each cut to 8 bits, the values not masked to 6 bits first.
struct DecodeTables {
  std::array<uint32_t, 256> c0{}, c1{}, c2{}, c3{};
};
constexpr DecodeTables MakeDecodeTables() {
  DecodeTables t;
  for (int c = 0; c < 256; ++c) {
    const uint32_t s = static_cast<uint8_t>(c - kAlphabetFirst);
    t.c0[c] = (s << 2) & 0xFFu;
    t.c1[c] = (s >> 4) | ((s << 4) & 0xFFu) << 8;
    t.c2[c] = (s >> 2) << 8 | ((s << 6) & 0xFFu) << 16;
    t.c3[c] = s << 16;
  }
  return t;
}
constexpr DecodeTables kDecode = MakeDecodeTables();

inline void StoreWord(uint8_t* out, uint32_t w) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &w, 4);
  } else {
    out[0] = static_cast<uint8_t>(w);
    out[1] = static_cast<uint8_t>(w >> 8);
    out[2] = static_cast<uint8_t>(w >> 16);
    out[3] = static_cast<uint8_t>(w >> 24);
  }
}

inline void StoreWord64(uint8_t* out, uint64_t w) {
  StoreWord(out, static_cast<uint32_t>(w));
  StoreWord(out + 4, static_cast<uint32_t>(w >> 32));
}

inline uint64_t LoadBigEndian64(const uint8_t* in) {
  uint64_t w;
  std::memcpy(&w, in, 8);
  if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
  return w;
}

inline uint32_t GroupChars(uint32_t v) {
  return static_cast<uint32_t>(kPairs[v >> 12]) | static_cast<uint32_t>(kPairs[v & 4095u]) << 16;
}

inline uint32_t GroupBytes(const uint8_t* in) {
  return kDecode.c0[in[0]] | kDecode.c1[in[1]] | kDecode.c2[in[2]] | kDecode.c3[in[3]];
}

}  // namespace

int EncodeFrameText(const uint8_t* src, int n, uint8_t* out) {
  if (n < 0) n = 0;
  const int whole = n / 3;
  uint8_t* o = out;
  int i = 0;
  // Two groups per step from one 8-byte load, while 8 bytes can be read.
  for (; 3 * i + 8 <= n; i += 2, src += 6, o += 8) {
    const uint64_t w = LoadBigEndian64(src);
    const uint64_t chars = static_cast<uint64_t>(GroupChars(static_cast<uint32_t>(w >> 40))) |
                           static_cast<uint64_t>(GroupChars((w >> 16) & 0xFFFFFFu)) << 32;
    StoreWord64(o, chars);
  }
  for (; i < whole; ++i, src += 3, o += 4) {
    const uint32_t v = static_cast<uint32_t>(src[0]) << 16 | static_cast<uint32_t>(src[1]) << 8 |
                       static_cast<uint32_t>(src[2]);
    StoreWord(o, GroupChars(v));
  }
  const int rest = n - whole * 3;
  if (rest > 0) {
    uint32_t v = static_cast<uint32_t>(src[0]) << 16;
    if (rest == 2) v |= static_cast<uint32_t>(src[1]) << 8;
    StoreWord(o, GroupChars(v));
    o += 4;
  }
  o[0] = kFrameEnd;
  o[1] = kLineFeed;
  return static_cast<int>(o - out) + 2;
}

void EncodeMessage(const TComData& source, TComData& frame) {
  const int n = std::clamp(source.Len, 0, kMaxMessageBytes);
  if (&source == &frame) {
    TComData copy = source;
    EncodeMessage(copy, frame);
    return;
  }
  frame.Len = EncodeFrameText(source.Data.data(), n, frame.Data.data());
  frame.Data[frame.Len] = 0;
}

void ClearFrame(TComData& accumulator) {
  const int len = std::clamp(accumulator.Len, 0, kComDataSize);
  std::memset(accumulator.Data.data(), 0, static_cast<size_t>(len));
  accumulator.Len = 0;
}

bool AddFrameChar(TComData& accumulator, uint8_t ch) {
  if (ch == kLineFeed || ch == kCarriageReturn) return false;
  if (accumulator.Len < 0 || accumulator.Len > kMaxFrameChars) {
    accumulator.Data.fill(0);
    accumulator.Len = 0;
  }
  if (accumulator.Len == kMaxFrameChars) {
    // A full accumulator never holds a complete frame (the caller empties those), so this is an
    // over-long frame: drop it at its ".", and take the characters after that afresh.
    if (ch == kFrameEnd) {
      ClearFrame(accumulator);
      Log(LogLevel::kWarning, "dropped an over-long frame (more than %d characters)",
          kMaxFrameChars);
    }
    return false;
  }
  accumulator.Data[accumulator.Len++] = ch;
  if (ch != kFrameEnd) return false;
  accumulator.Data[accumulator.Len] = 0;
  return true;
}

void DecodeFrame(const TComData& frame, TComData& message) {
  const int m = std::clamp(frame.Len, 0, kComDataSize);
  const int groups = m >= 1 ? (m - 1) / 4 : 0;
  // What the message held before: bytes past its length are zero already (the codec's rule),
  // so only those up to the old length need clearing. A length out of range clears all.
  const int before =
      message.Len >= 0 && message.Len < kComDataSize ? message.Len + 1 : kComDataSize;
  const uint8_t* in = frame.Data.data();
  uint8_t* out = message.Data.data();
  // Output position 3i never passes input position 4i, so decoding in place is safe: each group
  // is read whole before its bytes are stored. A group stores four bytes, the fourth being
  // overwritten by the next group or by the zeroing of the tail (3 * 1024 + 1 < 4097).
  for (int i = 0; i < groups; ++i, in += 4, out += 3) StoreWord(out, GroupBytes(in));
  message.Len = groups * 3;
  const int end = std::max(before, std::min(message.Len + 1, kComDataSize));
  std::memset(message.Data.data() + message.Len, 0, static_cast<size_t>(end - message.Len));
}

}  // namespace vh
