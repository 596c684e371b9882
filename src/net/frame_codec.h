#pragma once
#include "net/com_data.h"

#include <cstdint>

namespace vh {

// Frames on the wire: groups of four characters from the alphabet ";" (59) .. "z" (122), each
// carrying 6 bits, then "." and a line feed. Three message bytes make one group.
inline constexpr uint8_t kAlphabetFirst = 59;
inline constexpr uint8_t kFrameEnd = '.';
inline constexpr uint8_t kLineFeed = 10;
inline constexpr uint8_t kCarriageReturn = 13;

// The frame accumulator holds at most this many characters, the "." included.
inline constexpr int kMaxFrameChars = 4094;
// The longest message whose frame (4 * 1023 characters, ".", line feed) still fits a TComData
// and the receiver's accumulator. Longer messages cannot travel.
inline constexpr int kMaxMessageBytes = 3069;

// Characters of the frame of an n-byte message, "." and line feed included: 4 * ceil(n / 3) + 2.
constexpr int EncodedFrameLength(int n) {
  return (n + 2) / 3 * 4 + 2;
}

// Writes the frame of the n bytes at src to out (EncodedFrameLength(n) characters, no terminator)
// and returns the count. Bytes after the message count as zero; src is never read past n.
int EncodeFrameText(const uint8_t* src, int n, uint8_t* out);

// Turns the message in source into its frame text in frame. A length outside 0..kMaxMessageBytes
// is clamped to that range. frame.Data[frame.Len] is zero afterwards.
void EncodeMessage(const TComData& source, TComData& frame);

// Feeds one received character into the accumulator; true exactly when it completes a frame.
// Line feeds and carriage returns are skipped. Once the accumulator holds kMaxFrameChars
// characters without a ".", the frame is over-long: every character up to and including the
// next "." is dropped together with it, and reception starts afresh after that ".".
bool AddFrameChar(TComData& accumulator, uint8_t ch);

// Empties the accumulator: zeroes its first Len bytes and sets Len to 0.
void ClearFrame(TComData& accumulator);

// Decodes a completed frame of m characters (the last one ".") into message: 3 * ((m - 1) / 4)
// bytes; characters after the last whole group are dropped. Every byte of message.Data after
// Len is zero, whatever message held within its old length: only the bytes up to the longer of
// the two lengths are written, the rest being zero already as every operation here leaves it
// (a length out of range clears the whole record). frame and message may be the same object.
void DecodeFrame(const TComData& frame, TComData& message);

}  // namespace vh
