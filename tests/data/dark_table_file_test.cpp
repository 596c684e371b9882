#include "data/dark_table_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/memory_file_source.h"
#include "platform/fake/recording_dialogs.h"

namespace vh {
namespace {

std::vector<uint8_t> TableBytes(size_t size, uint16_t (*entry)(size_t)) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i + 1 < size; i += 2) {
    const uint16_t v = entry(i / 2);
    bytes[i] = static_cast<uint8_t>(v & 0xFF);
    bytes[i + 1] = static_cast<uint8_t>(v >> 8);
  }
  return bytes;
}

uint16_t Halved(size_t i) {
  return static_cast<uint16_t>(i / 2);
}

TEST(DarkTableFile, ParseTakesLittleEndianEntriesWithinTheTable) {
  struct Case {
    size_t size;
    DarkTableFit fit;
    size_t entries_set;
  } cases[] = {
      {kDarkTableBytes, DarkTableFit::kExact, kDarkTableEntries},
      {kDarkTableBytes - 1, DarkTableFit::kShort, kDarkTableEntries - 1},  // odd byte ignored
      {10, DarkTableFit::kShort, 5},
      {0, DarkTableFit::kShort, 0},
      {kDarkTableBytes + 3, DarkTableFit::kOversized, kDarkTableEntries},
  };
  for (const Case& c : cases) {
    DarkTable table;
    table.fill(0xBEEF);
    EXPECT_EQ(ParseDarkTable(TableBytes(c.size, Halved), table), c.fit) << c.size;
    for (size_t i = 0; i < kDarkTableEntries; i += 1) {
      const uint16_t want = i < c.entries_set ? Halved(i) : 0xBEEF;
      if (table[i] != want) {
        ADD_FAILURE() << "size " << c.size << " entry " << i << " is " << table[i];
        break;
      }
    }
  }
  DarkTable table{};
  const std::vector<uint8_t> two = {0x34, 0x12};
  ParseDarkTable(two, table);
  EXPECT_EQ(table[0], 0x1234);
}

TEST(DarkTableFile, WriterRoundTrip) {
  DarkTable table;
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint16_t>(i * 40503u);
  const std::vector<uint8_t> bytes = WriteDarkTable(table);
  ASSERT_EQ(bytes.size(), kDarkTableBytes);
  EXPECT_EQ(bytes[2], 0x37);  // entry 1 = 40503 = 0x9E37, low byte first
  EXPECT_EQ(bytes[3], 0x9E);
  DarkTable back{};
  EXPECT_EQ(ParseDarkTable(bytes, back), DarkTableFit::kExact);
  EXPECT_EQ(back, table);
}

TEST(DarkTableFile, LoadReadsSevenFilesAndReportsMissingOnes) {
  MemoryFileSource files;
  files.Put("dec1.tbl", TableBytes(kDarkTableBytes, Halved));
  files.Put("DEC3.TBL", TableBytes(kDarkTableBytes, [](size_t i) { return uint16_t(i ^ 0xFFFF); }));
  files.Put("dec4.tbl", TableBytes(6, Halved));                    // short: three entries
  files.Put("dec5.tbl", TableBytes(kDarkTableBytes * 2, Halved));  // oversized: first half
  RecordingDialogs dialogs;
  DarkTables tables;
  LoadDarkTables(tables, files, dialogs);

  EXPECT_EQ(tables.Table(1)[1001], 500);
  EXPECT_EQ(tables.Table(3)[0], 0xFFFF);
  EXPECT_EQ(tables.Table(4)[2], 1);
  EXPECT_EQ(tables.Table(4)[3], 0);
  EXPECT_EQ(tables.Table(5)[65535], 32767);
  for (int k : {2, 6, 7}) EXPECT_EQ(tables.Table(k)[12345], 0) << k;  // missing: all zeros
  ASSERT_EQ(dialogs.boxes().size(), 3u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  EXPECT_EQ(dialogs.boxes()[0].text, "dec2.tbl file can't be found.");
  EXPECT_EQ(dialogs.boxes()[1].text, "dec6.tbl file can't be found.");
  EXPECT_EQ(dialogs.boxes()[2].text, "dec7.tbl file can't be found.");
}

TEST(DarkTableFile, LoadWholeFileGivesTheBytesOrShowsTheBox) {
  MemoryFileSource files;
  files.Put("a.bin", {1, 2, 3});
  RecordingDialogs dialogs;
  EXPECT_EQ(LoadWholeFile(files, dialogs, "a.bin"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(dialogs.boxes().empty());
  EXPECT_EQ(LoadWholeFile(files, dialogs, "b.bin"), std::nullopt);
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, "b.bin file can't be found.");
}

}  // namespace
}  // namespace vh
