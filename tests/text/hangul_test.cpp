#include "text/hangul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/orv2_image.h"
#include "platform/fake/recording_dialogs.h"
#include "text/font_fixture.h"
#include "text/font_writer.h"
#include "text/johab.h"

namespace vh {
namespace {

// Code page 949 bytes of the test syllables.
const std::string kGa = "\xB0\xA1";   // 가
const std::string kGak = "\xB0\xA2";  // 각
const std::string kNo = "\xB3\xEB";   // 노
const std::string kNok = "\xB3\xEC";  // 녹
const std::string kGok = "\xB0\xEE";  // 곡
const std::string kHan = "\xC7\xD1";  // 한

class HangulTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoryFileSource files = test::FontFiles(test::SetMarkingHanFont(), test::DotEngFont());
    hangul.Loaded(files, dialogs);
  }
  // Set of the dot a part left in row `row` of the 16 x 16 cell at (x, 0); -1 if none.
  int SetInRow(const TOrv2Image& image, int x, int row) const {
    int found = -1;
    for (int c = 0; c < 16; ++c)
      if (image.Pixel(x + c, row) != 0) found = found < 0 ? c : 99;
    return found;
  }

  RecordingDialogs dialogs;
  THangul hangul;
};

TEST_F(HangulTest, SyllablesTakeTheirPartsFromTheChosenSets) {
  struct Case {
    const std::string& text;
    int initial, medial, final_set;  // -1: the part is absent
  };
  const Case cases[] = {
      {kGa, 0, 0, -1}, {kGak, 5, 2, 0}, {kNo, 1, 1, -1}, {kNok, 6, 3, 3}, {kGok, 6, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial * 100 + c.medial * 10 + c.final_set);
    TOrv2Image image(40, 20);
    hangul.TextOut(image, 0, 0, c.text);
    EXPECT_EQ(SetInRow(image, 0, 0), c.initial);
    EXPECT_EQ(SetInRow(image, 0, 1), c.medial);
    EXPECT_EQ(SetInRow(image, 0, 2), c.final_set);
  }
}

TEST(JohabTest, TableGivesTheJohabCodesAndPartIndices) {
  CodeTableWriter table;
  table.FillCp949Hangul();
  EXPECT_EQ(table.Get(0xB0A1), 0x8861);  // 가
  EXPECT_EQ(table.Get(0xB0A2), 0x8862);  // 각
  EXPECT_EQ(table.Get(0x8141), 0x8863);  // 갂, first of the extended syllables
  EXPECT_EQ(table.Get(0xA1A1), 0);       // a symbol has no syllable
  int syllables = 0;
  for (uint32_t code = 0x8100; code <= 0xFFFF; ++code) syllables += table.Get(code) != 0;
  EXPECT_EQ(syllables, 11172);  // every syllable has exactly one code
  EXPECT_EQ(SplitJohab(0x8861), (JohabParts{1, 1, 0}));
  EXPECT_EQ(SplitJohab(0xD3BD), (JohabParts{19, 21, 27}));  // 힝: last of every part
  // Fill codes and unused codes name no part.
  EXPECT_EQ(SplitJohab(0x8441), (JohabParts{0, 0, 0}));
  EXPECT_EQ(SplitJohab(0x0000), (JohabParts{0, 0, 0}));
}

TEST(CodeTableTest, WrittenWholeAndReadInEitherSize) {
  const std::vector<uint8_t>& whole = test::Cp949CodeTable();
  ASSERT_EQ(whole.size(), 65536u);
  // The entries beyond code 0xFFFF stay zero.
  EXPECT_TRUE(std::all_of(whole.end() - 512, whole.end(), [](uint8_t b) { return b == 0; }));
  // A table without those entries, and one cut in the middle, read as far as they go.
  const std::vector<uint8_t> older(whole.begin(), whole.end() - 512);
  const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 0x3000);
  for (const std::vector<uint8_t>* bytes : {&whole, &older, &cut}) {
    MemoryFileSource files = test::FontFiles(test::SetMarkingHanFont(), test::DotEngFont());
    files.Put("WinToSan.Tbl", *bytes);
    RecordingDialogs dialogs;
    THangul hangul;
    hangul.Loaded(files, dialogs);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(hangul.JohabOf(0x8141), 0x8863);                      // 갂, in every table
    EXPECT_EQ(hangul.JohabOf(0xB0A1), bytes == &cut ? 0 : 0x8861);  // 가
    EXPECT_EQ(hangul.JohabOf(0xFFFF), 0);
    EXPECT_EQ(hangul.JohabOf(0x10000), 0);
  }
}

TEST_F(HangulTest, PenAdvancesEightPixelsPerByte) {
  TOrv2Image image(100, 20);
  hangul.TextOut(image, 0, 0, "ab" + kGa + "c" + kHan + "d");
  // a, b, 가 at 16, c at 32, 한 at 40, d at 56.
  for (int x : {0, 8, 32, 56}) EXPECT_NE(image.Pixel(x, 0), 0) << x;
  EXPECT_NE(SetInRow(image, 16, 0), -1);
  EXPECT_NE(SetInRow(image, 40, 0), -1);
  EXPECT_EQ(image.Pixel(64, 0), 0);
}

TEST_F(HangulTest, GlyphsThatDoNotFitWholeAreSkippedButAdvanceThePen) {
  struct Case {
    int32_t x, y;
    std::string text;
    int32_t ink_x;  // where the one drawn dot is expected, -1 for none
  };
  const Case cases[] = {
      {-4, 0, "aa", 4},                             // the first glyph starts left of the image
      {32 - 8, 0, "a", -1},                         // ends exactly on the right edge
      {32 - 9, 0, "a", 23},                         // one pixel inside
      {32 - 16, 0, kGa, -1},                        // a syllable ending on the right edge
      {32 - 17, 0, kGa + "", 15}, {0, 4, "a", -1},  // y + 16 = height
      {0, -1, "a", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    TOrv2Image image(32, 20);
    hangul.TextOut(image, c.x, c.y, c.text);
    int32_t ink = -1;
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 32; ++x)
        if (image.Pixel(x, y) != 0 && ink < 0) ink = x;
    EXPECT_EQ(ink, c.ink_x);
  }
}

TEST_F(HangulTest, TwoPassesInDifferentColoursGiveAnOutline) {
  TOrv2Image image(24, 20);
  image.Clear(5);
  hangul.SetColor(0x0001);
  hangul.TextOut(image, 1, 1, "W");
  hangul.SetColor(0x7FFF);
  hangul.TextOut(image, 0, 0, "W");
  EXPECT_EQ(image.Pixel(0, 0), 0x7FFF);
  EXPECT_EQ(image.Pixel(8, 1), 0x0001);  // the first pass shows beside the second
  EXPECT_EQ(image.Pixel(1, 16), 0x0001);
  EXPECT_EQ(image.Pixel(9, 0), 5);  // clear bits leave the image as it was
  EXPECT_EQ(image.Pixel(0, 17), 5);
}

TEST_F(HangulTest, CodesWithoutGlyphsDrawNothingButTakeTheirCell) {
  TOrv2Image image(64, 20);
  // 0x80 0x41 lies below the table; a lead byte at the end has no second byte.
  hangul.TextOut(image, 0, 0, std::string("\x80\x41") + "a" + "\xB0");
  for (int x = 0; x < 64; ++x) {
    if (x == 16) continue;
    EXPECT_EQ(image.Pixel(x, 0), 0) << x;
  }
  EXPECT_NE(image.Pixel(16, 0), 0);
  hangul.TextOut(nullptr, 0, 0, "a");  // no target: nothing happens
}

TEST(HangulLoadTest, MissingFilesShowTheirMessagesAndDrawNothing) {
  MemoryFileSource files;
  RecordingDialogs dialogs;
  THangul hangul;
  hangul.Loaded(files, dialogs);
  ASSERT_EQ(dialogs.boxes().size(), 3u);
  EXPECT_EQ(dialogs.boxes()[0].text, "(Error!!) Hangul font file not found !");
  EXPECT_EQ(dialogs.boxes()[1].text, "(Error!!) English font file not found !");
  EXPECT_EQ(dialogs.boxes()[2].text, "(Error!!) FontTbl file not found !");
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  TOrv2Image image(64, 20);
  hangul.TextOut(image, 0, 0, "W" + kGa);
  for (int x = 0; x < 64; ++x) EXPECT_EQ(image.Pixel(x, 0), 0);
}

TEST(HangulLoadTest, EmptyFilesAreNamedInTheirBoxesAndDrawNothing) {
  MemoryFileSource files = test::FontFiles(test::SetMarkingHanFont(), test::DotEngFont());
  for (const char* name : {"Han.Fnt", "Eng.Fnt", "WinToSan.Tbl"}) files.Put(name, {});
  RecordingDialogs dialogs;
  THangul hangul;
  hangul.Loaded(files, dialogs);
  ASSERT_EQ(dialogs.boxes().size(), 3u);
  EXPECT_EQ(dialogs.boxes()[0].text, "Han.Fnt: the file is empty and cannot be used.");
  EXPECT_EQ(dialogs.boxes()[1].text, "Eng.Fnt: the file is empty and cannot be used.");
  EXPECT_EQ(dialogs.boxes()[2].text, "WinToSan.Tbl: the file is empty and cannot be used.");
  EXPECT_EQ(dialogs.boxes()[2].caption, "Varnholt");
  TOrv2Image image(64, 20);
  hangul.TextOut(image, 0, 0, "W" + kGa);
  for (int x = 0; x < 64; ++x) EXPECT_EQ(image.Pixel(x, 0), 0);
}

TEST(HangulLoadTest, ShortAndLongFilesFillOnlyTheirPart) {
  MemoryFileSource files = test::FontFiles(test::SetMarkingHanFont(), test::DotEngFont());
  std::vector<uint8_t> eng = test::DotEngFont().Bytes();
  eng.resize('b' * 16);  // ends before 'b'
  files.Put("Eng.Fnt", eng);
  std::vector<uint8_t> han = test::SetMarkingHanFont().Bytes();
  han.resize(20000, 0xFF);  // extra bytes after the finals are not read
  files.Put("Han.Fnt", han);
  RecordingDialogs dialogs;
  THangul hangul;
  hangul.Loaded(files, dialogs);
  EXPECT_TRUE(dialogs.boxes().empty());
  TOrv2Image image(64, 20);
  hangul.TextOut(image, 0, 0, "ab" + kGa);
  EXPECT_NE(image.Pixel(0, 0), 0);
  EXPECT_EQ(image.Pixel(8, 0), 0);
  EXPECT_EQ(image.Pixel(16, 0), 0xFFFF);  // initial set 0
  EXPECT_EQ(image.Pixel(16, 15), 0);
}

}  // namespace
}  // namespace vh
