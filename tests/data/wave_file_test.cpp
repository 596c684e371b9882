/*
 * Checks that WriteWave16 and ParseWave agree and that ParseWave copes with damaged input. The
 * first test writes samples and parses the result. The second builds files with Riff and Fmt,
 * spoils some of them by hand, and runs them through one table in which a negative sample count
 * means that the parser must return nothing.
 */
#include "data/wave_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/byte_writer.h"

namespace vh {
namespace {

TEST(WaveFileTest, WrittenFilesReadBack) {
  const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
  const std::vector<uint8_t> file = WriteWave16(samples, 22050, 2);
  // 44 bytes of headers (12 for RIFF, 24 for the fmt chunk, 8 for the data header), then six
  // samples of two bytes.
  EXPECT_EQ(file.size(), 44u + 12u);
  const auto wave = ParseWave(file);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->Format.Channels, 2);
  EXPECT_EQ(wave->Format.Rate, 22050u);
  EXPECT_EQ(wave->Format.Bits, 16);
  // Samples holds raw bytes, so six 16-bit values give 12 entries and the value at index 3 lies in
  // bytes 6 and 7.
  ASSERT_EQ(wave->Samples.size(), 12u);
  EXPECT_EQ(wave->Samples[6], 0xFF);  // 32767, little-endian
  EXPECT_EQ(wave->Samples[7], 0x7F);
}

// A file put together chunk by chunk: "RIFF", size, "WAVE", then the chunks given.
std::vector<uint8_t> Riff(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks) {
  ByteWriter out;
  out.Field("RIFF", 4);
  // The size stays 0 in each file built here, so the cases that must load also show that the
  // parser does not depend on it.
  out.U32(0);
  out.Field("WAVE", 4);
  for (const auto& [tag, body] : chunks) {
    out.Field(tag, 4);
    out.U32(static_cast<uint32_t>(body.size()));
    out.Bytes(body);
    // A chunk starts at an even offset. The padding byte is not part of the size: a body of 3
    // bytes takes 8 + 3 + 1 = 12.
    if (body.size() % 2 == 1) out.U8(0);
  }
  return out.Take();
}

std::vector<uint8_t> Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  ByteWriter f;
  f.U16(format);
  f.U16(channels);
  f.U32(rate);
  f.U32(rate * channels * bits / 8);
  f.U16(static_cast<uint16_t>(channels * bits / 8));
  f.U16(bits);
  return f.Take();
}

TEST(WaveFileTest, ChunksAreWalkedAndBadFilesRefused) {
  const std::vector<uint8_t> fmt = Fmt(1, 1, 8000, 8);
  const std::vector<uint8_t> data = {1, 2, 3};
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int samples;  // -1: refused
  };
  std::vector<uint8_t> cut = Riff({{"fmt ", fmt}, {"data", {1, 2, 3, 4, 5, 6, 7, 8}}});
  // The data header still promises 8 bytes but 3 are left, and those 3 are what the parser must
  // return.
  cut.resize(cut.size() - 5);
  std::vector<uint8_t> huge = Riff({{"fmt ", fmt}});
  // The literal is split because "d" and "a" are hex digits and would be drawn into the last \xFF.
  // The size is odd, so with its padding byte the step is 2^32: an offset kept in 32 bits would
  // wrap and go on at the "data" right behind.
  const std::string tail =
      "LIST\xFF\xFF\xFF\xFF"
      "data";
  huge.insert(huge.end(), tail.begin(), tail.end());
  std::vector<uint8_t> not_wave = Riff({{"fmt ", fmt}, {"data", data}});
  // Offset 8 is the "W" of "WAVE", after the tag and the size.
  not_wave[8] = 'A';
  const Case cases[] = {
      {"odd chunk before fmt, padded", Riff({{"LIST", {9, 9, 9}}, {"fmt ", fmt}, {"data", data}}),
       3},
      {"data cut short", cut, 3},
      {"empty", {}, -1},
      {"not WAVE", not_wave, -1},
      {"no fmt before data", Riff({{"data", data}, {"fmt ", fmt}}), -1},
      {"no data", Riff({{"fmt ", fmt}}), -1},
      {"not PCM", Riff({{"fmt ", Fmt(3, 1, 8000, 32)}, {"data", data}}), -1},
      {"no channels", Riff({{"fmt ", Fmt(1, 0, 8000, 8)}, {"data", data}}), -1},
      {"no rate", Riff({{"fmt ", Fmt(1, 1, 0, 8)}, {"data", data}}), -1},
      {"fmt too small", Riff({{"fmt ", {1, 0, 1, 0}}, {"data", data}}), -1},
      {"huge chunk size", huge, -1},
  };
  for (const Case& c : cases) {
    const auto wave = ParseWave(c.file);
    if (c.samples < 0) {
      EXPECT_FALSE(wave) << c.what;
    } else {
      ASSERT_TRUE(wave) << c.what;
      EXPECT_EQ(wave->Samples.size(), static_cast<size_t>(c.samples)) << c.what;
      EXPECT_EQ(wave->Format.Bits, 8) << c.what;
    }
  }
}

}  // namespace
}  // namespace vh
