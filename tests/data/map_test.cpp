/*
 * Drives TMap from map file bytes through to walking, sight and drawing. The fixture registers two
 * tile sets and two object kinds; a test then describes a map as a TMapFile, turns it into bytes
 * with WriteMapFile, and hands them over either by name through SelectMap or directly to a slot
 * through LoadSlot. Results are read from the current map, from the cell queries, or from the
 * sprites caught by RecordingSink. Tile sets and objects must be registered before a map is
 * loaded, because its cells and placements refer to them by number and name.
 */
#include "data/map.h"

#include <gtest/gtest.h>

#include <tuple>

#include "data/memory_file_source.h"
#include "data/object_data_list.h"
#include "data/sprite_sink.h"
#include "data/tile_data_list.h"
#include "platform/fake/recording_dialogs.h"

namespace vh {
namespace {

// Keeps the image pointer, not the pixels, so tests can tell by address which tile was drawn. It
// is valid only while the map and tile list live.
struct DrawCall {
  int32_t x, y;
  const TOrv2Image* image;
  bool transparent;
  int32_t light_class;
};

// Appends in call order, so a position in calls is also a position in the drawing order.
class RecordingSink : public SpriteSink {
 public:
  void DrawSprite(int32_t x, int32_t y, const TOrv2Image* image, bool transparent,
                  int32_t light_class) override {
    calls.push_back({x, y, image, transparent, light_class});
  }
  std::vector<DrawCall> calls;
};

// Counts the reads so that tests can tell whether a map was loaded.
class CountingSource : public FileSource {
 public:
  std::optional<std::vector<uint8_t>> ReadWhole(std::string_view name) const override {
    // Counted before the lookup, so a request for a missing file counts as well.
    ++reads;
    return files.ReadWhole(name);
  }
  MemoryFileSource files;
  mutable int reads = 0;
};

class MapTest : public ::testing::Test {
 protected:
  MapTest() {
    // The order of adding matters: a loaded cell holds set index * 25 + tile, so tile 0 of the
    // second set is stored as 25.
    tiles.Add(NewTileSet(1, 1, 2, 2, 32, 24));    // index 0: four tiles
    auto grass = NewTileSet(5, 2, 5, 5, 32, 24);  // index 1: 25 tiles, tile 3 blocks
    // A non-zero attribute stops walking on that tile but leaves sight open.
    grass->Attributes[3] = 1;
    tiles.Add(std::move(grass));
    auto tree = NewObjectData("Tree", 3, 2, 32, 48, 0, -24);
    tree->Mask.assign(6, 1);
    objects.Add(std::move(tree));
    auto stone = NewObjectData("Stone", 2, 3, 32, 24, 0, 0);
    // Mask rows run from top to bottom, two bytes each here, so byte 4 is row 2, column 0: the
    // bottom-left cell.
    stone->Mask = {0, 0, 0, 0, 1, 0};
    objects.Add(std::move(stone));
  }

  // A map of w x h cells all of set (5, 2) tile 0.
  static TMapFile Plain(int32_t w, int32_t h) {
    TMapFile file;
    file.Width = w;
    file.Height = h;
    file.Cells.assign(static_cast<size_t>(w) * h, TMapCellRecord{5, 2, 0});
    return file;
  }
  static TMapObjectPlacement Placed(int32_t x, int32_t y, std::string_view name) {
    TMapObjectPlacement p;
    p.X = x;
    p.Y = y;
    p.SetName(name);
    return p;
  }
  void Put(const std::string& name, const TMapFile& file) {
    source.files.Put(name, WriteMapFile(file));
  }

  TTileDataList tiles;
  TObjectDataList objects;
  CountingSource source;
  RecordingDialogs dialogs;
  // Must stay below the four members it is given, since members are built in declaration order.
  // The fixture's constructor fills tiles and objects only after this, so the map has to refer to
  // those lists, not copy them.
  TMap map{tiles, objects, source, &dialogs};
};

// Centre (12, 8) belongs to a view of 25 x 17 cells, which reaches 12 columns to either side, nine
// rows up and seven down. The blank tile has the size of one cell.
TEST_F(MapTest, CreatedEmpty) {
  EXPECT_EQ(map.ActiveSlot(), 0);
  EXPECT_EQ(map.CenterX(), 12);
  EXPECT_EQ(map.CenterY(), 8);
  EXPECT_EQ(map.Current().MapWidth, 100);
  EXPECT_EQ(map.Current().MapHeight, 100);
  EXPECT_EQ(map.BlankTile().Width(), 32);
  EXPECT_EQ(map.BlankTile().Height(), 24);
}

TEST_F(MapTest, SelectMapSwitchesSlotsWithoutReloading) {
  Put("map\\a.map", Plain(10, 10));
  Put("map\\b.map", Plain(20, 20));
  ASSERT_TRUE(map.SelectMap("map\\a.map").ok());
  // A new map goes into the slot that is not active, which then becomes active. Starting from slot
  // 0, a lands in 1 and b in 0, which leaves a in memory for the switch back.
  EXPECT_EQ(map.ActiveSlot(), 1);
  EXPECT_EQ(map.Current().MapWidth, 10);
  map.SelectMap("map\\b.map");
  EXPECT_EQ(map.ActiveSlot(), 0);
  EXPECT_EQ(map.Current().MapWidth, 20);
  EXPECT_EQ(source.reads, 2);
  map.SelectMap("MAP\\A.MAP");  // held by the other slot: no load
  EXPECT_EQ(source.reads, 2);
  EXPECT_EQ(map.ActiveSlot(), 1);
  EXPECT_EQ(map.Current().MapWidth, 10);
  map.SelectMap("map\\a.MAP");  // the current map: nothing at all
  EXPECT_EQ(map.ActiveSlot(), 1);
  EXPECT_EQ(source.reads, 2);
}

TEST_F(MapTest, MissingMapKeepsSlotUnderNewName) {
  Put("map\\a.map", Plain(10, 10));
  map.SelectMap("map\\a.map");
  map.SelectMap("map\\b.map");  // the other slot, missing: stays 100 x 100
  EXPECT_EQ(map.Current().MapName, "map\\b.map");
  EXPECT_EQ(map.Current().MapWidth, 100);
  map.SelectMap("map\\c.map");  // back to a's slot, missing: a's cells under the new name
  EXPECT_EQ(map.Current().MapName, "map\\c.map");
  EXPECT_EQ(map.Current().MapWidth, 10);
  // A missing map is not reported to the user, unlike an empty, damaged or short one.
  EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(MapTest, WalkAndSightTests) {
  TMapFile file = Plain(10, 10);
  // Cells are stored row by row, so the index is y * width + x, here 24.
  file.Cells[2 * 10 + 4].Tile = 3;                     // (4, 2) blocks walking
  // A placement names the bottom-left cell of the footprint; the mask extends right and upwards
  // from there. The lower-case name also shows that kinds are matched without regard to case.
  file.Placements.push_back(Placed(5, 9, "tree"));     // 3 x 2 all set: (5..7, 8..9)
  file.Placements.push_back(Placed(1, 1, "STONE"));    // bottom-left byte only: (1, 1)
  file.Placements.push_back(Placed(0, 0, "Nothing"));  // unknown kind: dropped
  Put("m", file);
  ASSERT_TRUE(map.SelectMap("m").ok());
  EXPECT_EQ(map.ActiveObjects().size(), 2u);

  // The two answers differ at just one cell, (4, 2), where a blocking tile stops walking but not
  // sight. A footprint stops both, and so does a position off the map, even one next to the edge
  // such as (10, 0).
  struct Case {
    int32_t x, y;
    bool walk, see;
  };
  const Case cases[] = {
      {9, 9, true, true},    {10, 0, false, false}, {-1, 0, false, false}, {0, 10, false, false},
      {4, 2, false, true},   {5, 8, false, false},  {7, 9, false, false},  {8, 9, true, true},
      {5, 7, true, true},    {1, 1, false, false},  {2, 1, true, true},    {1, 0, true, true},
      {1, -1, false, false}, {0, 0, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.IsWalkable(c.x, c.y), c.walk) << c.x << "," << c.y;
    EXPECT_EQ(map.IsSeeThrough(c.x, c.y), c.see) << c.x << "," << c.y;
  }
}

TEST_F(MapTest, FootprintAtFiveTen) {
  TMapFile file = Plain(20, 20);
  file.Placements.push_back(Placed(5, 10, "Tree"));
  // Covers x 255 to 257 and y -1 to 0. The grid ends at column 255 and row 0, so most of the
  // footprint has no cell and must not be written elsewhere.
  file.Placements.push_back(Placed(255, 0, "Tree"));  // parts off the grid are skipped
  Put("m", file);
  map.SelectMap("m");
  // Scans one cell beyond the footprint on every side, so a footprint shifted by one cell in any
  // direction fails.
  for (int32_t y = 8; y <= 11; ++y)
    for (int32_t x = 4; x <= 8; ++x)
      EXPECT_EQ(map.IsSeeThrough(x, y), !(x >= 5 && x <= 7 && y >= 9 && y <= 10)) << x << "," << y;
}

TEST_F(MapTest, CellWordEncodingAndOutOfGrid) {
  CellGrid grid{};
  // The false first flag is stored as a set top bit, and 8191 fills the low 13 bits. Because flags
  // are stored inverted, a zeroed grid decodes as all true, as the last check shows.
  TCellFlags flags{false, true, true, 8191};
  EncodeCell(grid, 3, 4, flags);
  EXPECT_EQ(grid[4 * 256 + 3], 0x8000 | 8191);
  EXPECT_EQ(DecodeCell(grid, 3, 4), flags);
  // Column 256 of row 0 would have index 256, which is really cell (0, 1). The coordinates
  // themselves must therefore be checked, not just the index.
  EncodeCell(grid, 256, 0, flags);
  EncodeCell(grid, -1, 0, flags);
  EXPECT_EQ(DecodeCell(grid, 0, 256), TCellFlags{});
  EXPECT_EQ(DecodeCell(grid, 255, 255), (TCellFlags{true, true, true, 0}));
}

TEST_F(MapTest, UnknownSetKeepsGridAndNoStaleFlags) {
  TMapFile first = Plain(4, 4);
  first.Cells[0].Tile = 3;  // blocked
  first.Cells[1] = {1, 1, 2};
  first.Placements.push_back(Placed(2, 2, "Stone"));
  // LoadSlot takes the bytes directly, so neither a name nor the file source is involved. Loading
  // slot 0 twice shows what one load leaves behind for the next.
  map.LoadSlot(0, WriteMapFile(first));
  EXPECT_FALSE(map.IsWalkable(0, 0));
  EXPECT_FALSE(map.IsWalkable(2, 2));
  TMapFile second = Plain(4, 4);
  for (auto& cell : second.Cells) cell = {9, 9, 0};  // no such set
  map.LoadSlot(0, WriteMapFile(second));
  // The tiles stay (the grid is not cleared), the blocked tile still blocks, but the earlier
  // map's footprint is gone.
  EXPECT_EQ(map.Current().TileCells[1], 0 * 25 + 2);
  EXPECT_FALSE(map.IsWalkable(0, 0));
  // Walk flags are worked out afresh on each load from the tiles and placements then in the slot.
  // Left-over flags would keep this cell blocked by a stone that is no longer there.
  EXPECT_TRUE(map.IsWalkable(2, 2));
}

TEST_F(MapTest, TilesBeyondTheSetDrawNothing) {
  // As large as the view, but the view starts at row -1, so the top row drawn is blank and map row
  // 16 is not seen.
  TMapFile file = Plain(25, 17);
  file.Cells[0] = {1, 1, 10};  // set of 4 tiles: beyond its count
  // With 25 numbers per set, 0 * 25 + 30 would read back as tile 5 of set index 1. Tile 10 stays
  // within its own set's range, so it can be stored and is skipped when drawing.
  file.Cells[1] = {1, 1, 30};  // 30 would alias into the next set: stored as no tile
  file.Cells[2] = {5, 2, 24};  // the last tile of a full set
  map.LoadSlot(0, WriteMapFile(file));
  EXPECT_TRUE(map.IsWalkable(0, 0));
  EXPECT_TRUE(map.IsWalkable(1, 0));
  EXPECT_EQ(map.Current().TileCells[1], kNoTile);
  RecordingSink sink;
  map.DrawTiles(sink);  // centre (12, 8): rows -1..15, columns 0..24
  int first_row_cells = 0;
  for (const DrawCall& c : sink.calls)
    if (c.y == 0) {
      ++first_row_cells;
      // Positions are cell numbers times 32 x 24 pixels, so x 0 and 32 are the two cells without a
      // tile. They are skipped altogether, not drawn blank, which leaves 25 - 2 = 23 in the row.
      EXPECT_NE(c.x, 0);
      EXPECT_NE(c.x, 32);
    }
  EXPECT_EQ(first_row_cells, 23);
  EXPECT_EQ(sink.calls.size(), 25u * 17 - 2);
}

TEST_F(MapTest, DrawTilesPlacesCellsAndBlanks) {
  TMapFile file = Plain(30, 30);
  file.Cells[0] = {5, 2, 7};
  map.LoadSlot(0, WriteMapFile(file));
  map.SetCenter(0, 0);
  RecordingSink sink;
  map.DrawTiles(sink);
  ASSERT_EQ(sink.calls.size(), 25u * 17);
  const TOrv2Image* tile7 = tiles.GetSet(1)->Tiles.GetImage(7);
  for (const DrawCall& c : sink.calls) {
    EXPECT_FALSE(c.transparent);
    EXPECT_EQ(c.light_class, 0);
    // The map is 30 x 30 and the view ends at (12, 7), so the left and top are the only sides
    // where it looks past the edge.
    const bool blank = c.x < 0 || c.y < 0;
    EXPECT_EQ(c.image == &map.BlankTile(), blank) << c.x << "," << c.y;
  }
  // Rows top to bottom, columns left to right, from (-12, -9).
  EXPECT_EQ(sink.calls.front().x, -12 * 32);
  EXPECT_EQ(sink.calls.front().y, -9 * 24);
  EXPECT_EQ(sink.calls[1].x, -11 * 32);
  // Nine full rows of 25 and then 12 columns come before cell (0, 0), which makes it call 237.
  EXPECT_EQ(sink.calls[9 * 25 + 12].image, tile7);
  EXPECT_EQ(sink.calls[9 * 25 + 12].x, 0);
  EXPECT_EQ(sink.calls.back().x, 12 * 32);
  EXPECT_EQ(sink.calls.back().y, 7 * 24);
}

TEST_F(MapTest, FullWidthMapEdge) {
  // 256 is the widest map accepted, and its last column, 255, is also the last one in the grid.
  map.LoadSlot(0, WriteMapFile(Plain(256, 3)));
  EXPECT_TRUE(map.IsWalkable(255, 0));
  EXPECT_FALSE(map.IsWalkable(256, 0));
  map.SetCenter(250, 1);
  RecordingSink sink;
  map.DrawTiles(sink);
  for (const DrawCall& c : sink.calls) {
    // Looks at map row 1. The view spans columns 238 to 262, so 256 to 262 must be blank and must
    // not wrap round to the start of a row.
    if (c.y == 24) {
      EXPECT_EQ(c.image == &map.BlankTile(), c.x >= 256 * 32) << c.x;
    }
  }
}

TEST_F(MapTest, OversizedOrNegativeHeadersAreRefused) {
  Put("good", Plain(10, 10));
  map.SelectMap("good");
  const int slot = map.ActiveSlot();
  // One past the limit of 256 in each direction, and a negative width.
  for (auto [w, h] : {std::tuple{257, 10}, std::tuple{10, 257}, std::tuple{-1, 5}}) {
    TMapFile bad = Plain(10, 10);
    std::vector<uint8_t> bytes = WriteMapFile(bad);
    for (int i = 0; i < 4; ++i) {
      // Overwrites the width at byte 32 and the height at byte 36, lowest byte first: 257 becomes
      // 01 01 00 00. Patching a good file leaves the header as the sole reason for refusal.
      bytes[32 + i] = static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i));
      bytes[36 + i] = static_cast<uint8_t>(static_cast<uint32_t>(h) >> (8 * i));
    }
    LoadStatus status = map.LoadSlot(slot, bytes);
    EXPECT_EQ(status.code, LoadStatus::Code::kBadFormat);
    EXPECT_EQ(status.message, "Not a valid Image Library File");
    // A refused header must leave the slot as it was, so the earlier 10 x 10 map is still current.
    EXPECT_EQ(map.Current().MapWidth, 10);
  }
  std::vector<uint8_t> bytes = WriteMapFile(Plain(2, 2));
  // The count is stored lowest byte first from byte 72, so this is its top byte and 0x80 sets the
  // sign.
  bytes[72 + 3] = 0x80;  // negative placement count
  EXPECT_EQ(map.LoadSlot(slot, bytes).code, LoadStatus::Code::kBadFormat);
  bytes = WriteMapFile(Plain(2, 2));
  bytes[6] = 'X';
  source.files.Put("bad", bytes);
  map.SelectMap("bad");
  // The four refused LoadSlot calls before this raised no box; reporting to the user happens in
  // SelectMap.
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  EXPECT_EQ(dialogs.boxes()[0].text, "Not a valid Image Library File");
}

TEST_F(MapTest, ShortFileGivesPartialMapAndReadError) {
  TMapFile file = Plain(4, 4);
  file.Cells[5].Tile = 3;
  file.Placements.push_back(Placed(1, 3, "Stone"));
  file.Placements.push_back(Placed(2, 3, "Stone"));
  std::vector<uint8_t> bytes = WriteMapFile(file);
  // Placements come last in the file, so losing one byte spoils the second stone and nothing
  // before it.
  bytes.resize(bytes.size() - 1);  // the second placement is cut
  source.files.Put("short", bytes);
  EXPECT_EQ(map.SelectMap("short").code, LoadStatus::Code::kTruncated);
  EXPECT_EQ(map.Current().MapWidth, 4);
  EXPECT_EQ(map.ActiveObjects().size(), 1u);
  // Cell 5 of a map four wide is (1, 1), where the blocking tile was put.
  EXPECT_FALSE(map.IsWalkable(1, 1));  // the flags are built for what was read
  EXPECT_FALSE(map.IsWalkable(1, 3));
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, LoadStatus::kReadErrorText);
}

TEST(MapFile, RoundTrip) {
  TMapFile want;
  want.Width = 3;
  want.Height = 2;
  // Bytes with no known use are set to non-zero values so that dropping them on a load and save
  // would show.
  want.Unused1[5] = 9;
  want.Unused2[31] = 4;
  // Takes the first field of a cell to both ends of the signed 16-bit range, so a loss of sign or
  // width would be noticed.
  want.Cells = {{-1, 255, 24}, {5, 2, 0}, {0, 0, 0}, {7, 1, 3}, {32767, 9, 9}, {-32768, 0, 1}};
  TMapObjectPlacement p;
  p.X = -5;
  p.Y = 300;
  p.Unused[7] = 1;
  // Seventeen letters, one more than a name can hold; the Q is dropped and the full 16 are read
  // back.
  p.SetName("ABCDEFGHIJKLMNOPQ");
  want.Placements = {p, p};
  std::vector<uint8_t> bytes = WriteMapFile(want);
  // A header of 76 bytes, six cells of 4 and two placements of 32 make 164 bytes.
  EXPECT_EQ(bytes.size(), 76u + 6 * 4 + 2 * 32);
  TMapFile got;
  ASSERT_TRUE(ParseMapFile(bytes, got).ok());
  EXPECT_EQ(got.Width, 3);
  EXPECT_EQ(got.Unused1, want.Unused1);
  EXPECT_EQ(got.Unused2, want.Unused2);
  EXPECT_EQ(got.Cells, want.Cells);
  EXPECT_EQ(got.Placements, want.Placements);
  EXPECT_EQ(got.Placements[0].NameText(), "ABCDEFGHIJKLMNOP");
}

}  // namespace
}  // namespace vh
