#include "platform/cp949.h"

#include <gtest/gtest.h>

#include <random>

namespace vh {
namespace {

TEST(Cp949Test, RoundTripsHangulAndAscii) {
  struct Case {
    std::string utf8;
    std::string cp949;
  };
  const Case cases[] = {
      {"가", "\xB0\xA1"},
      {"Varnholt", "Varnholt"},
      {"", ""},
      {"접속이 안됬습니다.",  // 됬 is an extended syllable
       "\xC1\xA2\xBC\xD3\xC0\xCC \xBE\xC8\x89\xE7\xBD\xC0\xB4\xCF\xB4\xD9."},
      {"똠", "\x8C\x63"},  // an extended (non-KS X 1001) syllable
      {"a가b",
       "a\xB0\xA1"
       "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp949(c.utf8), c.cp949);
    EXPECT_EQ(Cp949ToUtf8(c.cp949), c.utf8);
  }
}

TEST(Cp949Test, InvalidInputBecomesQuestionMarks) {
  struct Case {
    std::string input;
    std::string output;
  };
  const Case to_cp949[] = {
      {"a\xFF"
       "b",
       "a?b"},                            // not UTF-8 at all
      {"a\xEA\xB0", "a?"},                // cut short at the end
      {"\xC0\x80x", "??x"},               // overlong form, two bad bytes
      {"\xF0\x9F\x98\x80!", "?!"},        // a character code page 949 has not got
      {"\xEA\xB0\x80\xEA", "\xB0\xA1?"},  // good then cut
  };
  for (const Case& c : to_cp949) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Utf8ToCp949(c.input), c.output);
  }
  const Case to_utf8[] = {
      {"\xB0", "?"},            // a lone lead byte at the end
      {"\xB0\xA1\xFF", "가?"},  // 0xFF is never a lead byte
      {"\xB0\x20x", "? x"},     // a lead byte followed by no trail byte
      {"\xA2\xE8", "?"},        // unmapped pair that iconv consumes whole
      {"\xA2\xE8z", "?z"},
  };
  for (const Case& c : to_utf8) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Cp949ToUtf8(c.input), c.output);
  }
}

TEST(Cp949Test, SurvivesArbitraryBytesAndLongText) {
  std::mt19937 generator(949);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    std::string input(static_cast<size_t>(round * 13 % 3000), '\0');
    for (char& c : input) c = static_cast<char>(byte(generator));
    const std::string utf8 = Cp949ToUtf8(input);
    const std::string back = Utf8ToCp949(input);
    EXPECT_LE(back.size(), input.size() * 2 + 1);
    (void)utf8;
  }
  // Longer than one internal buffer: nothing is lost at the buffer edges.
  std::string many;
  std::string many_cp949;
  for (int i = 0; i < 5000; ++i) {
    many += "가a";
    many_cp949 +=
        "\xB0\xA1"
        "a";
  }
  EXPECT_EQ(Utf8ToCp949(many), many_cp949);
  EXPECT_EQ(Cp949ToUtf8(many_cp949), many);
}

}  // namespace
}  // namespace vh
