// Every reader, given each prefix of a small valid file, reports the read error and keeps only
// what it read completely (and the sanitizers see no read past a buffer).
#include <gtest/gtest.h>

#include <functional>

#include "data/atz_writer.h"
#include "data/map.h"
#include "data/memory_file_source.h"
#include "data/object_data_list.h"
#include "data/orv2_image_lib.h"
#include "data/tile_data_list.h"

namespace vh {
namespace {

// Loads each prefix; count() gives the number of complete records held afterwards.
void CheckEveryPrefix(const std::vector<uint8_t>& file,
                      const std::function<LoadStatus(std::span<const uint8_t>)>& load,
                      const std::function<int()>& count, int full_count) {
  // Record count of the prefix before. A longer prefix may complete more records but must not lose
  // one.
  int last = 0;
  for (size_t n = 0; n < file.size(); ++n) {
    // The prefix is copied into a vector of exactly n bytes, so a reader that runs on leaves the
    // allocation; a span over file would let it read the bytes that follow unnoticed.
    std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<ptrdiff_t>(n));
    LoadStatus status = load(prefix);
    ASSERT_EQ(status.code, LoadStatus::Code::kTruncated) << "prefix " << n;
    ASSERT_GE(count(), last) << "prefix " << n;
    // Holds up to the prefix that lacks just one byte, so the last record may not count before its
    // final byte is there.
    ASSERT_LT(count(), full_count) << "prefix " << n;
    last = count();
  }
  ASSERT_TRUE(load(file).ok());
  EXPECT_EQ(count(), full_count);
}

TEST(Truncation, ImageLibraries) {
  TOrv2ImageLib source;
  source.Add(std::make_unique<TOrv2Image>(5, 2, 1, 2));
  source.Add(std::make_unique<TOrv2Image>(4, 1, 0, 0));
  source.GetImage(1)->Clear(RGB555(3, 4, 5));
  for (const std::vector<uint8_t>& file : {WriteAtz1(source), *WriteAtz0FromLibrary(source)}) {
    // One library takes every prefix in turn, so each load has to replace what the load before
    // left. If records were added instead, the count would reach 2 too early.
    TOrv2ImageLib lib;
    CheckEveryPrefix(
        file, [&](std::span<const uint8_t> b) { return lib.LoadFromBytes(b); },
        [&] { return lib.Count(); }, 2);
  }
}

TEST(Truncation, TileLibrary) {
  TTileDataList source;
  source.Add(NewTileSet(1, 2, 2, 1, 6, 2));
  source.Add(NewTileSet(3, 4, 1, 1, 4, 1));
  TTileDataList tiles;
  CheckEveryPrefix(
      WriteTileLibrary(source), [&](std::span<const uint8_t> b) { return tiles.LoadFromBytes(b); },
      [&] { return tiles.Count(); }, 2);
}

TEST(Truncation, ObjectLibrary) {
  TObjectDataList source;
  source.Add(NewObjectData("a", 2, 2, 5, 2, 0, 0));
  source.Add(NewObjectData("b", 1, 1, 4, 1, 0, 0));
  TObjectDataList objects;
  CheckEveryPrefix(
      WriteObjectLibrary(source),
      [&](std::span<const uint8_t> b) { return objects.LoadFromBytes(b); },
      [&] { return objects.Count(); }, 2);
}

TEST(Truncation, Map) {
  TTileDataList tiles;
  tiles.Add(NewTileSet(0, 0, 1, 1, 32, 24));
  TObjectDataList objects;
  objects.Add(NewObjectData("rock", 1, 1, 4, 4, 0, 0));
  MemoryFileSource files;
  TMap map(tiles, objects, files, nullptr);
  TMapFile file;
  file.Width = 3;
  file.Height = 2;
  // Six cells for the 3 by 2 map; with the two placements below that makes the full count of 8.
  file.Cells.assign(6, TMapCellRecord{0, 0, 0});
  TMapObjectPlacement rock;
  rock.SetName("rock");
  file.Placements = {rock, rock};
  // Records held: complete cells and placements.
  TMapFile parsed;
  CheckEveryPrefix(
      WriteMapFile(file),
      [&](std::span<const uint8_t> b) {
        // Both readers get the same bytes: the cells are counted from ParseMapFile and the placed
        // objects from the map, which knows "rock" from the object library. The status checked is
        // that of ParseMapFile.
        map.LoadSlot(0, b);
        return ParseMapFile(b, parsed);
      },
      [&] { return static_cast<int>(parsed.Cells.size() + map.ActiveObjects().size()); }, 8);
}

}  // namespace
}  // namespace vh
