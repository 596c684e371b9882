/*
 * Pins down the edge cases of the text and message parsing helpers: splitting, numbers, names,
 * length-prefixed strings, bounded field reads and file sizes. The shared theme is that malformed
 * or short input gives a defined result, such as zero, an empty text or -1, instead of a failure.
 * Most tests build their bytes by hand, so the expected values follow from the offsets.
 */
#include "protocol/message_text.h"
#include "platform/temp_folder.h"
#include "protocol/message_reader.h"
#include "protocol/word_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

// The split is at the first separator, so later commas stay in the tail; without a separator the
// whole text is the head.
TEST(SplitAtTest, Table) {
  struct Case {
    const char* text;
    const char* head;
    const char* tail;
  } cases[] = {
      {"Town.map,Town,x", "Town.map", "Town,x"},
      {"Town.map", "Town.map", ""},
      {",", "", ""},
      {"", "", ""},
      {"a,", "a", ""},
      {",b", "", "b"},
  };
  for (const Case& c : cases) {
    SplitText s = SplitAt(c.text, ',');
    EXPECT_EQ(s.head, c.head) << c.text;
    EXPECT_EQ(s.tail, c.tail) << c.text;
  }
}

// Text that is not a plain decimal number gives 0, so a caller cannot tell it from a real zero.
// The lowest 32-bit value also gives 0, although it would fit.
TEST(TextToIntTest, Table) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"-", 0},
      {"4-2", 0},
      {"+5", 0},
      {" 5", 0},
      {"12a", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", 0},
      {"-214748364", -214748364},
      {"-2147483649", 0},
      {"12345678901", 0},
      {"0000000007", 7},
      {"--1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

// A colon ends the name, and one blank before it is dropped, so two blanks leave one. A carriage
// return cuts the name only when a colon is present.
TEST(DisplayNameTest, Table) {
  struct Case {
    const char* full;
    const char* name;
  } cases[] = {
      {"Hero :Level 5 warrior", "Hero"},
      {"Hero:guild", "Hero"},
      {"Hero", "Hero"},
      {"Hero ", "Hero"},
      {":rest", ""},
      {"", ""},
      {"Two\rlines:x", "Two"},
      {"No colon\rhere", "No colon\rhere"},
      {"a:b\rc", "a"},
      {"Hero  :x", "Hero "},
      {" : blank", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayName(c.full), c.name) << c.full;
}

TEST(CopyToFieldTest, TerminatesInsideTheField) {
  uint8_t field[6];
  // The filler makes a write past the terminator visible.
  std::fill(std::begin(field), std::end(field), 0xAA);
  CopyToField(field, "abc");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 3), "abc");
  EXPECT_EQ(field[3], 0);
  EXPECT_EQ(field[4], 0xAA);  // the rest of the field is not touched
  CopyToField(field, "abcdefghij");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 5), "abcde");
  EXPECT_EQ(field[5], 0);
}

TEST(WordStringTest, ReadRules) {
  std::vector<uint8_t> s = {3, 0, 'a', 'b', 'c', 'd'};
  EXPECT_EQ(ReadWordString(s), "abc");
  EXPECT_EQ(WordStringSize(s), 5);
  std::vector<uint8_t> zero = {4, 0, 'a', 0, 'c', 'd'};
  EXPECT_EQ(ReadWordString(zero), "a");
  // The zero byte ends the text but not the field: the size is still 2 + 4, so whatever follows is
  // found at the right place.
  EXPECT_EQ(WordStringSize(zero), 6);
  // 4093 is the longest text; a longer length field reads as empty.
  std::vector<uint8_t> big(2 + 4094, 'x');
  big[0] = 4093 & 0xFF;
  big[1] = 4093 >> 8;
  EXPECT_EQ(ReadWordString(big).size(), 4093u);
  big[0] = 4094 & 0xFF;
  big[1] = 4094 >> 8;
  EXPECT_EQ(ReadWordString(big), "");
  // The text is refused, yet the size still counts the stated length, 2 + 4094.
  EXPECT_EQ(WordStringSize(big), 4096);
  // A length that runs past the bytes stops at the end (zeros past it).
  std::vector<uint8_t> cut = {10, 0, 'h', 'i'};
  EXPECT_EQ(ReadWordString(cut), "hi");
  EXPECT_EQ(ReadWordString({}), "");
  EXPECT_EQ(WordStringSize({}), 2);
}

TEST(WordStringTest, WriteCutsAt4093AndAtTheDestination) {
  std::vector<uint8_t> dest(5000);
  std::string text(5000, 'y');
  EXPECT_EQ(WriteWordString(dest, text), 4095u);
  EXPECT_EQ(dest[0] | (dest[1] << 8), 4093);
  std::vector<uint8_t> small(6);
  // Six bytes leave room for four after the two-byte length, and the stored length is the cut one.
  EXPECT_EQ(WriteWordString(small, "abcdefgh"), 6u);
  EXPECT_EQ(small[0], 4);
  EXPECT_EQ(std::string(small.begin() + 2, small.end()), "abcd");
  std::vector<uint8_t> tiny(1);
  EXPECT_EQ(WriteWordString(tiny, "a"), 0u);
}

TEST(MessageReaderTest, FieldsPastTheLengthReadZero) {
  TComData m;
  m.Data = {};
  for (int i = 0; i < 10; ++i) m.Data[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
  m.Len = 4;  // bytes 4.. are past the message even though the buffer holds them
  MessageReader r(m);
  EXPECT_EQ(r.U16(1), 0x0302);
  EXPECT_EQ(r.U32(0), 0x04030201u);
  // The read straddles the end: byte 3 holds 4 and counts, byte 4 holds 5 but reads as zero.
  EXPECT_EQ(r.U16(3), 0x0004);
  EXPECT_EQ(r.U32(100000), 0u);
  m.Len = 100000;  // a length beyond the buffer is clamped to it
  MessageReader big(m);
  EXPECT_EQ(big.Bytes().size(), static_cast<size_t>(kComDataSize));
  EXPECT_EQ(big.U8(kComDataSize), 0);
  m.Len = -5;
  EXPECT_EQ(MessageReader(m).U8(0), 0);
}

TEST(MessageReaderTest, AppearanceAndVisualState) {
  TComData m;
  // Each byte holds its offset plus ten, so an expected 22 below means offset 12.
  for (int i = 0; i < 22; ++i) m.Data[static_cast<size_t>(i)] = static_cast<uint8_t>(10 + i);
  m.Len = 20;  // the visual state at 11 is cut after 9 bytes... and the last two read zero
  MessageReader r(m);
  TAppearance look = r.Appearance(1);
  EXPECT_EQ(look.SpriteKind, 11);
  EXPECT_EQ(look.Parts[0], 12);
  EXPECT_EQ(look.AnimationNumber(), 13);
  EXPECT_EQ(look.SpriteNumber, 20);
  // The image number is the low-first pair at offsets 10 and 11, and its low byte is the one
  // SpriteNumber reads.
  EXPECT_EQ(look.ItemImage(), 20 | (21 << 8));
  EXPECT_EQ(look.Tint, 22);
  EXPECT_EQ(look.SpellSpan, 23);
  TVisualState v = r.Visual(12);
  EXPECT_EQ(v.LightClass, 22);
  EXPECT_EQ(v.Effects[4], 28);
  // Offset 19, the last byte inside the length.
  EXPECT_EQ(v.AnimationSet, 29);
  EXPECT_EQ(v.MoveMode, 0);  // offset 20 is past the length
}

TEST(FileSizeOfTest, MissingIsMinusOne) {
  testing::TempFolder temp;
  temp.Write("Map/Town.map", "12345");
  DataFolder folder(temp.path());
  // The stored name differs in case and uses a forward slash, and the lookup still finds it.
  EXPECT_EQ(FileSizeOf(folder, "map\\TOWN.MAP"), 5);
  EXPECT_EQ(FileSizeOf(folder, "map\\none.map"), -1);
  EXPECT_EQ(FileSizeOf(folder, "..\\etc\\passwd", DataFolder::Origin::kServer), -1);
}

}  // namespace
}  // namespace vh
