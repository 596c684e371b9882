/*
 * Checks the text framing of messages in both directions. Encoding turns each three bytes into
 * four characters and ends the frame with "." and a line feed. On the way back AddFrameChar
 * gathers characters until a frame is complete, DecodeFrame turns it into bytes, and ClearFrame
 * readies the accumulator for the next one. Expected values come from worked examples, from round
 * trips and from ReferenceDecode, a second decoder written in the test.
 */
#include "net/frame_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vh {
namespace {

TComData Message(const std::vector<uint8_t>& bytes) {
  TComData m;
  m.Len = static_cast<int>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), m.Data.begin());
  return m;
}

TComData Text(const std::string& text) {
  TComData m;
  m.Len = static_cast<int>(text.size());
  std::copy(text.begin(), text.end(), m.Data.begin());
  return m;
}

std::vector<uint8_t> Bytes(const TComData& m) {
  return std::vector<uint8_t>(m.Data.begin(), m.Data.begin() + m.Len);
}

// Decoding written out group by group, exactly as the wire rules state it.
std::vector<uint8_t> ReferenceDecode(const std::string& frame) {
  std::vector<uint8_t> out;
  // The closing "." is left out of the count, and one to three characters beyond the last full
  // group are dropped.
  const int groups = (static_cast<int>(frame.size()) - 1) / 4;
  for (int i = 0; i < groups; ++i) {
    uint8_t s[4];
    // The value is not cut to six bits, so a character outside the alphabet spills into its
    // neighbours; "." gives 46 - 59, which wraps to 243.
    for (int k = 0; k < 4; ++k) s[k] = static_cast<uint8_t>(frame[4 * i + k] - 59);
    out.push_back(static_cast<uint8_t>((s[0] << 2) | (s[1] >> 4)));
    out.push_back(static_cast<uint8_t>((s[1] << 4) | (s[2] >> 2)));
    out.push_back(static_cast<uint8_t>((s[2] << 6) | s[3]));
  }
  return out;
}

TEST(FrameCodec, WorkedExamples) {
  TComData frame;
  // The 24 bits of 2, 10, 0 split into 0, 32, 40, 0, and adding 59 gives 59, 91, 99, 59.
  EncodeMessage(Message({2, 10, 0}), frame);
  EXPECT_EQ(Bytes(frame), (std::vector<uint8_t>{59, 91, 99, 59, 46, 10}));
  EXPECT_EQ(frame.Data[frame.Len], 0);

  EncodeMessage(Message({1}), frame);
  EXPECT_EQ(Bytes(frame), (std::vector<uint8_t>{59, 75, 59, 59, 46, 10}));
  TComData decoded;
  DecodeFrame(Text(";K;;."), decoded);
  // The frame does not carry the message's length, so a single byte comes back with the two zeros
  // that filled its group.
  EXPECT_EQ(Bytes(decoded), (std::vector<uint8_t>{1, 0, 0}));
}

TEST(FrameCodec, EncodedLengths) {
  TComData frame;
  EncodeMessage(Message({}), frame);
  EXPECT_EQ(Bytes(frame), (std::vector<uint8_t>{'.', 10}));

  EncodeMessage(Message({1, 2, 3, 4}), frame);
  // Four bytes need two groups: 8 characters and the two end marks.
  ASSERT_EQ(frame.Len, 10);
  TComData decoded;
  TComData accumulator = frame;
  accumulator.Len = 9;  // without the line feed
  DecodeFrame(accumulator, decoded);
  EXPECT_EQ(Bytes(decoded), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0}));
}

TEST(FrameCodec, EveryByteValueRoundTripsAndStaysInTheAlphabet) {
  std::mt19937 rng(7);
  for (int n = 0; n <= 40; ++n) {
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    // The last round swaps the random bytes for all 256 values in order.
    if (n == 40) {
      bytes.resize(256);
      for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(i);
    }
    TComData frame;
    EncodeMessage(Message(bytes), frame);
    ASSERT_EQ(frame.Len, EncodedFrameLength(static_cast<int>(bytes.size())));
    // The last two characters are the end marks. Both lie below 59, so they cannot be taken for
    // data.
    for (int i = 0; i < frame.Len - 2; ++i) {
      ASSERT_GE(frame.Data[i], 59);
      ASSERT_LE(frame.Data[i], 122);
    }
    TComData accumulator;
    // The line feed is fed in as well; the accumulator must not store it.
    for (int i = 0; i < frame.Len; ++i) AddFrameChar(accumulator, frame.Data[i]);
    TComData decoded;
    DecodeFrame(accumulator, decoded);
    std::vector<uint8_t> expected = bytes;
    // Rounds up to whole groups of three: 256 bytes become 258 / 3 * 3 = 258, the last two being
    // zero.
    expected.resize((bytes.size() + 2) / 3 * 3, 0);
    EXPECT_EQ(Bytes(decoded), expected) << "length " << bytes.size();
  }
}

TEST(FrameCodec, DecodeLengths) {
  struct Case {
    std::string frame;
    int len;
  };
  for (const Case& c : {Case{".", 0}, Case{"abcd.", 3}, Case{"abcde.", 3}, Case{"abcdef.", 3},
                        Case{"abcdefg.", 3}, Case{"abcdefgh.", 6}}) {
    TComData decoded;
    DecodeFrame(Text(c.frame), decoded);
    EXPECT_EQ(decoded.Len, c.len) << c.frame;
    EXPECT_EQ(decoded.Data[decoded.Len], 0) << c.frame;
  }
}

TEST(FrameCodec, DecodeOfAnyCharactersFollowsTheUnmaskedArithmetic) {
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    // Zero to 63 characters of any value, so a "." may also stand in the middle. The decoder has
    // to go by the length and not stop there.
    std::string frame(static_cast<size_t>(rng() % 64), ' ');
    for (char& c : frame) c = static_cast<char>(rng());
    frame += '.';
    TComData decoded;
    DecodeFrame(Text(frame), decoded);
    EXPECT_EQ(Bytes(decoded), ReferenceDecode(frame));
  }
}

TEST(FrameCodec, DecodeLeavesNothingOfAnEarlierLongerMessage) {
  TComData message = Message(std::vector<uint8_t>(300, 0xAB));
  DecodeFrame(Text("abcd."), message);
  ASSERT_EQ(message.Len, 3);
  // Decoding clears what the 300 old bytes left behind the new three.
  for (int i = 3; i < kComDataSize; ++i) ASSERT_EQ(message.Data[i], 0) << i;
  // A record whose length is out of range is cleared whole.
  message.Data.fill(0xCD);
  message.Len = -1;
  DecodeFrame(Text("abcd."), message);
  for (int i = 3; i < kComDataSize; ++i) ASSERT_EQ(message.Data[i], 0) << i;
}

TEST(FrameCodec, DecodeInPlace) {
  TComData frame = Text("abcdefgh.");
  // Works on one record because each group writes three bytes where four were read, so the output
  // stays behind the input.
  DecodeFrame(frame, frame);
  EXPECT_EQ(Bytes(frame), ReferenceDecode("abcdefgh."));
}

TEST(FrameCodec, EncodeClampsLengthsThatCannotTravel) {
  TComData frame;
  // Would need 3072 / 3 * 4 + 2 = 4098 characters, more than a frame may have.
  TComData big = Message(std::vector<uint8_t>(3072, 0xFF));
  EncodeMessage(big, frame);
  EXPECT_EQ(frame.Len, kMaxFrameChars);
  // The shortened frame still ends in its line feed, so the receiver can find its end.
  EXPECT_EQ(frame.Data[kMaxFrameChars - 1], 10);
  EXPECT_EQ(frame.Data[kMaxFrameChars], 0);
  // A negative length is encoded like an empty message, as just the two end marks.
  big.Len = -5;
  EncodeMessage(big, frame);
  EXPECT_EQ(frame.Len, 2);
}

// Feeds text; returns the frames completed, as decoded-ready accumulator texts.
std::vector<std::string> Frames(TComData& accumulator, const std::string& text) {
  // The accumulator belongs to the caller and keeps an unfinished frame between calls. Each
  // completed text is copied out before ClearFrame empties the record.
  std::vector<std::string> frames;
  for (char c : text) {
    if (AddFrameChar(accumulator, static_cast<uint8_t>(c))) {
      frames.emplace_back(accumulator.Data.begin(), accumulator.Data.begin() + accumulator.Len);
      EXPECT_EQ(accumulator.Data[accumulator.Len], 0);
      ClearFrame(accumulator);
    }
  }
  return frames;
}

TEST(FrameAccumulator, LineBreaksAnywhereChangeNothing) {
  TComData accumulator;
  EXPECT_EQ(Frames(accumulator, "\r\nab\r\ncd.\r\n.efgh.ij"),
            (std::vector<std::string>{"abcd.", ".", "efgh."}));
  // "ij" has no "." yet and waits for more input.
  EXPECT_EQ(accumulator.Len, 2);
}

TEST(FrameAccumulator, FrameOfExactlyTheLimitCompletes) {
  TComData accumulator;
  // The "." counts towards the limit, so one character less of data fits.
  const std::string frame = std::string(kMaxFrameChars - 1, 'a') + ".";
  const auto frames = Frames(accumulator, frame);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], frame);
}

TEST(FrameAccumulator, OverLongFrameIsDroppedUpToItsEnd) {
  TComData accumulator;
  // The "b"s and the line feed belong to the over-long frame and go with it. Its "." ends the
  // dropping without reporting a frame, so "cdef." is the first to come out.
  const std::string text = std::string(kMaxFrameChars, 'a') + "bbbb\n.cdef.";
  EXPECT_EQ(Frames(accumulator, text), (std::vector<std::string>{"cdef."}));
  EXPECT_EQ(accumulator.Len, 0);
  // Exactly the limit without a "." is already over-long.
  EXPECT_EQ(Frames(accumulator, std::string(kMaxFrameChars, 'a') + ".x."),
            (std::vector<std::string>{"x."}));
}

}  // namespace
}  // namespace vh
