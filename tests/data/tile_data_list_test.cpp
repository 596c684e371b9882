/*
 * Checks the tile library: writing sets to bytes, loading them back, finding a set by its two-part
 * key, and refusing damaged files. SampleTiles builds two painted sets that serve as the source of
 * the file bytes and as the earlier content a failed load may or may not keep. That outcome
 * depends on how far the load gets: a bad header leaves the old sets alone, while a bad record
 * comes after they are dropped and keeps just the sets read before it.
 */
#include "data/tile_data_list.h"

#include <gtest/gtest.h>

#include "data/memory_file_source.h"
#include "platform/fake/recording_dialogs.h"

namespace vh {
namespace {

// Tile t of a set gets pixel (x, y) = seed + t * 1000 + y * 40 + x + 1.
void PaintTiles(TTileSet& set, uint16_t seed) {
  // Rows step by 40 and tiles by 1000, more than the widest row (32) and the largest offset in a
  // tile (23 * 40 + 32 = 952). Each pixel in a set is therefore unique, and a shifted row or
  // swapped tile shows up.
  for (int32_t t = 0; t < set.Tiles.Count(); ++t) {
    TOrv2Image& image = *set.Tiles.GetImage(t);
    for (int32_t y = 0; y < set.TileHeight; ++y)
      for (int32_t x = 0; x < set.TileWidth; ++x)
        image.SetPixel(x, y, static_cast<uint16_t>(seed + t * 1000 + y * 40 + x + 1));
    set.Attributes[static_cast<size_t>(t)] = static_cast<uint8_t>(t % 3);
  }
}

TTileDataList SampleTiles() {
  TTileDataList tiles;
  auto a = NewTileSet(5, 2, 5, 5, 32, 24);
  PaintTiles(*a, 0);
  auto b = NewTileSet(-1, 7, 2, 1, 6, 3);  // width not a multiple of 4
  PaintTiles(*b, 100);
  // A value with all four bytes different shows that the field is carried through the file
  // unchanged.
  b->Reserved = 0xDEADBEEF;
  tiles.Add(std::move(a));
  tiles.Add(std::move(b));
  return tiles;
}

void ExpectSameSets(const TTileDataList& got, const TTileDataList& want) {
  // A failed ASSERT leaves just this helper, but it must stop here: GetSet gives null past the
  // end, and the loop dereferences its result.
  ASSERT_EQ(got.Count(), want.Count());
  for (int32_t n = 0; n < want.Count(); ++n) {
    const TTileSet& g = *got.GetSet(n);
    const TTileSet& w = *want.GetSet(n);
    EXPECT_EQ(g.GroupId, w.GroupId);
    EXPECT_EQ(g.SetNo, w.SetNo);
    EXPECT_EQ(g.Reserved, w.Reserved);
    EXPECT_EQ(g.Columns, w.Columns);
    EXPECT_EQ(g.Rows, w.Rows);
    EXPECT_EQ(g.Attributes, w.Attributes);
    ASSERT_EQ(g.Tiles.Count(), w.Tiles.Count());
    // Compares the tile's own width, not the image's, which can be wider because of padding.
    for (int32_t t = 0; t < w.Tiles.Count(); ++t)
      for (int32_t y = 0; y < w.TileHeight; ++y)
        for (int32_t x = 0; x < w.TileWidth; ++x)
          ASSERT_EQ(g.Tiles.GetImage(t)->Pixel(x, y), w.Tiles.GetImage(t)->Pixel(x, y))
              << "set " << n << " tile " << t << " at " << x << "," << y;
  }
}

TEST(TTileDataList, RoundTripKeepsPicturesAsStored) {
  TTileDataList want = SampleTiles();
  std::vector<uint8_t> file = WriteTileLibrary(want);
  // 12-byte header; a 5 x 5 set of 32 x 24 tiles is 24 + 25 * 1536 + 25 bytes.
  EXPECT_EQ(file.size(), 12u + (24 + 25 * 1536 + 25) + (24 + 2 * 6 * 3 * 2 + 2));
  TTileDataList got;
  ASSERT_TRUE(got.LoadFromBytes(file).ok());
  ExpectSameSets(got, want);  // includes the 6-pixel-wide tiles, row by row
  // The picture in memory is rounded up from 6 to 8 pixels a row, while the file holds 6, so
  // loading must step through the two at different widths.
  EXPECT_EQ(got.GetSet(1)->Tiles.GetImage(0)->Width(), 8);
}

TEST(TTileDataList, FindSetAndGetSet) {
  TTileDataList tiles = SampleTiles();
  tiles.Add(NewTileSet(5, 2, 1, 1, 32, 24));  // a later duplicate key never wins
  EXPECT_EQ(tiles.FindSet(5, 2), 0);
  EXPECT_EQ(tiles.FindSet(-1, 7), 1);
  // The key is ordered: (5, 2) exists, (2, 5) does not.
  EXPECT_EQ(tiles.FindSet(2, 5), -1);
  EXPECT_EQ(tiles.GetSet(-1), nullptr);
  EXPECT_EQ(tiles.GetSet(tiles.Count()), nullptr);
  EXPECT_EQ(tiles.GetSet(0)->Attribute(25), 0);  // beyond the set: walkable
}

TEST(TTileDataList, BadMagicKeepsTheSets) {
  TTileDataList tiles = SampleTiles();
  std::vector<uint8_t> file = WriteTileLibrary(tiles);
  file[7] = '!';  // the zero byte after the magic is part of it
  LoadStatus status = tiles.LoadFromBytes(file);
  EXPECT_EQ(status.code, LoadStatus::Code::kBadFormat);
  EXPECT_EQ(status.message, "Not a valid Tile Library File");
  EXPECT_EQ(tiles.Count(), 2);

  file = WriteTileLibrary(tiles);
  // The six letters of the magic match in either case.
  for (int i = 0; i < 6; ++i) file[i] = static_cast<uint8_t>(std::tolower(file[i]));
  TTileDataList lower;
  EXPECT_TRUE(lower.LoadFromBytes(file).ok());
  EXPECT_EQ(lower.Count(), 2);
}

TEST(TTileDataList, NegativeOrAbsurdSizesAreRefused) {
  const std::vector<uint8_t> good = WriteTileLibrary(SampleTiles());
  struct Case {
    size_t at;
    int32_t value;
    int32_t sets_left;  // sets held after the load
  };
  // The set count is at byte 8 and the first record at byte 12. Inside a record, columns, rows,
  // tile width and tile height are at offsets 8, 12, 16 and 20.
  const Case cases[] = {
      {8, -1, 2},                                      // negative count: nothing changes
      {12 + 8, -1, 0},                                 // negative columns in the first record
      {12 + 12, 40000, 0},                             // absurd rows
      {12 + 16, -32, 0},                               // negative tile width
      {12 + 24 + 25 * 1536 + 25 + 20, 0x7FFFFFFF, 1},  // second record: first set stays
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = good;
    // Overwrites the field lowest byte first: 40000 is 0x9C40 and becomes 40 9C 00 00.
    for (int i = 0; i < 4; ++i)
      file[c.at + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
    TTileDataList tiles = SampleTiles();
    LoadStatus status = tiles.LoadFromBytes(file);
    EXPECT_EQ(status.code, LoadStatus::Code::kBadFormat) << c.at;
    EXPECT_EQ(status.message, "Not a valid Tile Library File");
    EXPECT_EQ(tiles.Count(), c.sets_left) << c.at;
  }
}

TEST(TTileDataList, ShortFileKeepsCompleteSets) {
  std::vector<uint8_t> file = WriteTileLibrary(SampleTiles());
  // The missing byte belongs to the second set, so that set is dropped whole and the first one
  // stays.
  file.pop_back();  // last attribute byte
  TTileDataList tiles;
  LoadStatus status = tiles.LoadFromBytes(file);
  EXPECT_EQ(status.code, LoadStatus::Code::kTruncated);
  EXPECT_EQ(tiles.Count(), 1);
}

TEST(TTileDataList, LoadFromFileMissingIsSilentOtherFailuresShown) {
  MemoryFileSource files;
  RecordingDialogs dialogs;
  TTileDataList tiles = SampleTiles();
  EXPECT_EQ(tiles.LoadFromFile(files, "qdtil.til", &dialogs).code, LoadStatus::Code::kMissing);
  EXPECT_EQ(tiles.Count(), 2);
  EXPECT_TRUE(dialogs.boxes().empty());
  // Twelve zero bytes are long enough for a header but lack the magic. The file is found although
  // its name differs in letter case.
  files.Put("QDTIL.TIL", std::vector<uint8_t>(12, 0));
  tiles.LoadFromFile(files, "qdtil.til", &dialogs);
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  EXPECT_EQ(dialogs.boxes()[0].text, "Not a valid Tile Library File");
  EXPECT_EQ(tiles.Count(), 2);
}

}  // namespace
}  // namespace vh
