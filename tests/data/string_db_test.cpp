/*
 * Checks the string database from its scrambled record bytes up to lookups by key and field name.
 * Db turns text lines into bytes with WriteStringDb, and a TStringDb loads them back, so most
 * tests exercise writer and loader together. The first line that is neither empty nor a comment
 * becomes the header, and later ones become records keyed by their first value. A load with a bad
 * size leaves the earlier content in place, while an accepted one replaces it, even when it holds
 * no header. RecordingDialogs collects the messages a user would see.
 */
#include "data/string_db.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/memory_file_source.h"
#include "platform/fake/recording_dialogs.h"

namespace vh {
namespace {

// A refused write is recorded as a test failure and yields no bytes, so the calling test goes on
// without touching an empty optional.
std::vector<uint8_t> Db(const std::vector<std::string>& lines) {
  auto bytes = WriteStringDb(lines);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<uint8_t>());
}

TEST(StringDbWriter, RecordsAreScrambledAndSelfInverse) {
  auto bytes = Db({"Name,Value"});
  ASSERT_EQ(bytes.size(), kStringDbRecordSize);
  // Stored scrambled: the length byte and the text are not in clear.
  EXPECT_NE(bytes[0], 10);
  // Byte 0 is the length, so the ten characters of the line sit in bytes 1 to 10.
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 11).find("Name"), std::string::npos);
  std::array<uint8_t, kStringDbRecordSize> record;
  std::copy(bytes.begin(), bytes.end(), record.begin());
  ScrambleStringDbRecord(record);
  EXPECT_EQ(record[0], 10);
  EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 11), "Name,Value");
  EXPECT_EQ(record[11], 0);
  // The same routine scrambles and unscrambles, so a second pass must restore the stored bytes
  // exactly.
  ScrambleStringDbRecord(record);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin()));
}

TEST(StringDbWriter, RefusesLinesAReaderCannotGiveBack) {
  std::string error;
  EXPECT_TRUE(WriteStringDb({std::string(254, 'x')}, &error).has_value());
  EXPECT_FALSE(WriteStringDb({"ok", std::string(255, 'x')}, &error).has_value());
  EXPECT_EQ(error, "line 2 is longer than 254 bytes");
  // The explicit length keeps the zero byte in the string; without it the text would end after
  // "a". A reader stops at a zero, so such a line could not come back whole.
  EXPECT_FALSE(WriteStringDb({std::string("a\0b", 3)}, &error).has_value());
  EXPECT_EQ(error, "line 1 holds a zero byte");
  // An empty value keeps its place between commas, but a value that contains a comma would read
  // back as two and is refused.
  EXPECT_EQ(JoinStringDbValues({"1", "", "x"}), "1,,x");
  EXPECT_EQ(JoinStringDbValues({"a,b"}), std::nullopt);
}

TEST(StringDb, StartsEmpty) {
  TStringDb db;
  EXPECT_EQ(db.FileName(), "noname.sdb");
  EXPECT_TRUE(db.Fields().empty());
  EXPECT_EQ(db.GetField("1", "Name"), "");
}

TEST(StringDb, RoundTripWithCommentsAndShortRecords) {
  TStringDb db;
  // Lines that start with a comma and empty lines are skipped both before and after the header, so
  // seven lines leave one header and three records.
  ASSERT_EQ(db.LoadFromBytes(Db({",comment before the header", "", "Key,Name,Frame,", "1,Walk,4",
                                 ",comment between records", "2,Hit", "", "3,Cast,7,x,y"}),
                             "0.atd"),
            TStringDb::LoadResult::kLoaded);
  EXPECT_EQ(db.FileName(), "0.atd");
  EXPECT_THAT(db.Fields(), testing::ElementsAre("Key", "Name", "Frame"));  // trailing comma
  EXPECT_THAT(db.Keys(), testing::ElementsAre("1", "2", "3"));
  EXPECT_THAT(db.Records(), testing::ElementsAre("1,Walk,4", "2,Hit", "3,Cast,7,x,y"));
  EXPECT_EQ(db.Values().size(), 3u);

  EXPECT_EQ(db.GetField("1", "Name"), "Walk");
  EXPECT_EQ(db.GetFieldInt("1", "frame"), 4);  // field names ignore letter case
  // The lookup itself moved the current record to "1"; no SelectRecord call came before.
  EXPECT_EQ(db.CurrentKey(), "1");
  EXPECT_EQ(db.GetField("2", "Name"), "Hit");
  EXPECT_EQ(db.GetField("2", "Frame"), "");   // fewer values than fields
  EXPECT_EQ(db.GetField("3", "Frame"), "7");  // extra values ignored
  EXPECT_EQ(db.GetField("3", "Key"), "3");
}

TEST(StringDb, KeysAreCaseSensitiveFieldsAreNot) {
  RecordingDialogs dialogs;
  TStringDb db(&dialogs);
  db.LoadFromBytes(Db({"Key,Name", "WALK,w", "walk2,x"}), "k.sdb");
  EXPECT_EQ(db.KeyIndex("walk"), -1);
  EXPECT_EQ(db.GetField("walk", "Name"), "");
  EXPECT_FALSE(db.SelectRecord("walk"));
  // Neither the failed lookup nor the failed selection makes a record current.
  EXPECT_EQ(db.CurrentKey(), "");
  EXPECT_EQ(db.GetField("WALK", "NAME"), "w");
  EXPECT_EQ(db.FieldIndex("nAmE"), 1);
  EXPECT_EQ(db.FieldIndex("Nam"), -1);
  EXPECT_TRUE(dialogs.boxes().empty());  // a missing record shows nothing
}

TEST(StringDb, UnknownFieldOfAnExistingRecordIsReported) {
  RecordingDialogs dialogs;
  TStringDb db(&dialogs);
  db.LoadFromBytes(Db({"Key,Name", "1,a"}), "7.atd");
  EXPECT_EQ(db.GetField("1", "Speed"), "");
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, "Speed : Field Not Found : 7.atd");
  // The record is looked up before the field, so an unknown key hides the unknown field name and
  // the box count stays at 1.
  EXPECT_EQ(db.GetField("9", "Speed"), "");  // no record: no message
  EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST(StringDb, FieldNamesIgnoreAsciiCaseOnly) {
  // "가" is B0 A1 in code page 949; a trail byte that looks like a letter is not folded.
  EXPECT_TRUE(SameNameIgnoringCase("AbC", "aBc"));
  EXPECT_TRUE(SameNameIgnoringCase("\xB0\xA1x", "\xB0\xA1X"));
  // 0x81 is a lead byte, so 0x41 and 0x61 are trail bytes here and differ, although alone they
  // would be "A" and "a".
  EXPECT_FALSE(SameNameIgnoringCase("\x81\x41", "\x81\x61"));
  EXPECT_FALSE(SameNameIgnoringCase("ab", "abc"));
}

// Only digits with an optional leading minus count as a number. Other text, and values past the
// 32-bit range, give 0 instead of a partial or clamped result: "1a" is not 1, and 2147483648 is
// not INT32_MAX.
TEST(StringDb, TextToIntRule) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-45", -45},
      {"1a", 0},
      {"4-5", 0},
      {"-", 0},
      {"", 0},
      {"12345678901", 0},
      {"--5", 0},
      {" 5", 0},
      {"+5", 0},
      {"5-", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", 0},  // ten digits past the range
      {"-999999999", -999999999},
      {"9999999999", 0},
      {"0000000042", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(StringDbTextToInt(c.text), c.value) << c.text;
}

TEST(StringDb, WrongSizeLeavesTheDatabaseUnchanged) {
  TStringDb db;
  db.LoadFromBytes(Db({"Key,Name", "1,a"}), "good.sdb");
  // One byte under a record, one byte over, and far too short: none is a multiple of 255.
  for (size_t size : {size_t{254}, size_t{256}, size_t{1}}) {
    std::vector<uint8_t> bad(size, 0);
    EXPECT_EQ(db.LoadFromBytes(bad, "bad.sdb"), TStringDb::LoadResult::kBadSize);
  }
  EXPECT_EQ(db.FileName(), "good.sdb");
  EXPECT_EQ(db.GetField("1", "Name"), "a");
}

TEST(StringDb, NoHeaderGivesAnEmptyDatabase) {
  TStringDb db;
  db.LoadFromBytes(Db({"Key,Name", "1,a"}), "a.sdb");
  // Selecting a record first gives the next load a current key to clear.
  db.SelectRecord("1");
  // Both lines are skipped, so no header is found, yet the size is valid and the load succeeds
  // with everything emptied.
  EXPECT_EQ(db.LoadFromBytes(Db({",only", ""}), "b.sdb"), TStringDb::LoadResult::kLoaded);
  EXPECT_EQ(db.FileName(), "b.sdb");
  EXPECT_TRUE(db.Fields().empty());
  EXPECT_TRUE(db.Keys().empty());
  EXPECT_TRUE(db.Values().empty());
  EXPECT_EQ(db.CurrentKey(), "");
  EXPECT_EQ(db.GetField("1", "Name"), "");
  // A file of no bytes holds not even a header: it is refused and changes nothing.
  EXPECT_EQ(db.LoadFromBytes({}, "empty.sdb"), TStringDb::LoadResult::kEmpty);
  EXPECT_EQ(db.FileName(), "b.sdb");
}

TEST(StringDb, LengthByteAndZeroByteStayInsideTheRecord) {
  std::array<uint8_t, kStringDbRecordSize> header{};
  const std::string text = "Key,Name";
  // The length is cut to the 254 text bytes a record has. "Key,Name" takes 8 of them, so the
  // second field is "Name" followed by 246 fill characters.
  header[0] = 255;  // one more than a record can hold
  std::fill(header.begin() + 1, header.end(), 'x');
  std::copy(text.begin(), text.end(), header.begin() + 1);
  std::array<uint8_t, kStringDbRecordSize> record{};
  const std::string line = "1,abc";
  // The length claims 200 characters, but the text ends at the first zero byte, after five.
  record[0] = 200;
  std::copy(line.begin(), line.end(), record.begin() + 1);  // a zero byte follows it
  // Scrambling comes last because the loader unscrambles each record before it reads the length
  // byte.
  ScrambleStringDbRecord(header);
  ScrambleStringDbRecord(record);
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), record.begin(), record.end());

  TStringDb db;
  db.LoadFromBytes(bytes, "x.sdb");
  ASSERT_EQ(db.Fields().size(), 2u);
  EXPECT_EQ(db.Fields()[1], "Name" + std::string(254 - 8, 'x'));
  EXPECT_THAT(db.Records(), testing::ElementsAre("1,abc"));
}

TEST(StringDb, LoadFromFileShowsMissingAndWrongSize) {
  MemoryFileSource files;
  files.Put("0.atd", Db({"Key,Name", "1,a"}));
  files.Put("1.atd", std::vector<uint8_t>(256, 0));
  RecordingDialogs dialogs;
  TStringDb db(&dialogs);
  EXPECT_EQ(db.LoadFromFile(files, "0.atd"), TStringDb::LoadResult::kLoaded);
  EXPECT_EQ(db.LoadFromFile(files, "1.atd"), TStringDb::LoadResult::kBadSize);
  EXPECT_EQ(db.LoadFromFile(files, "2.atd"), TStringDb::LoadResult::kMissing);
  EXPECT_EQ(db.FileName(), "0.atd");
  EXPECT_EQ(db.GetField("1", "Name"), "a");
  // The good load shows nothing; the wrong size and the missing file show one box each, in that
  // order.
  ASSERT_EQ(dialogs.boxes().size(), 2u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  // "의 크기가 틀립니다." and "이 없습니다." in code page 949, right after the name.
  EXPECT_EQ(dialogs.boxes()[0].text,
            "1.atd\xC0\xC7 \xC5\xA9\xB1\xE2\xB0\xA1 \xC6\xB2\xB8\xB3\xB4\xCF\xB4\xD9.");
  EXPECT_EQ(dialogs.boxes()[1].text, "2.atd\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.");
}

TEST(StringDb, EveryTruncationIsRefusedOrWhole) {
  const auto bytes = Db({"Key,Name,Value", "1,a,10", "2,b,20", "3,c,30"});
  for (size_t n = 0; n <= bytes.size(); ++n) {
    // A fresh database for each length means the default name afterwards proves that a refused
    // load changed nothing.
    TStringDb db;
    const auto result = db.LoadFromBytes(std::span(bytes.data(), n), "t.sdb");
    if (n == 0 || n % kStringDbRecordSize != 0) {
      EXPECT_EQ(result, n == 0 ? TStringDb::LoadResult::kEmpty : TStringDb::LoadResult::kBadSize)
          << n;
      EXPECT_EQ(db.FileName(), "noname.sdb");
      continue;
    }
    ASSERT_EQ(result, TStringDb::LoadResult::kLoaded) << n;
    const size_t records = n / kStringDbRecordSize;
    // One record is the header: 255 bytes give no keys, 510 give one, and the full 1020 give
    // three.
    EXPECT_EQ(db.Keys().size(), records ? records - 1 : 0) << n;
    if (records == 4) {
      EXPECT_EQ(db.GetFieldInt("3", "value"), 30);
    }
  }
}

}  // namespace
}  // namespace vh
