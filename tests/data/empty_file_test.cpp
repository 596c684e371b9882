// A data file that exists but holds no bytes: every reader refuses it with a box that names
// the file, and keeps what it held before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/dark_table_file.h"
#include "data/load_report.h"
#include "data/map.h"
#include "data/memory_file_source.h"
#include "data/object_data_list.h"
#include "data/orv2_image_lib.h"
#include "data/string_db.h"
#include "data/tile_data_list.h"
#include "platform/fake/recording_dialogs.h"

namespace vh {
namespace {

// One reader under test. load builds its own reader and returns a verdict instead of asserting, so
// one test body serves readers whose load calls and results have different types.
struct EmptyCase {
  const char* file;
  // Loads the file from files; true when what the reader held before is still there.
  std::function<bool(const FileSource&, RecordingDialogs&)> load;
};

class EmptyFileTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyFileTest, IsRefusedWithABoxNamingIt) {
  MemoryFileSource files;
  // Stores an entry of zero bytes, so the lookup succeeds and the reader meets an empty file, not
  // a missing one.
  files.Put(GetParam().file, {});
  RecordingDialogs dialogs;
  EXPECT_TRUE(GetParam().load(files, dialogs));
  // Stops the test here on a wrong count, because boxes()[0] is read next. A count of exactly one
  // also catches a reader that reports the same failure twice.
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  // Compared twice on purpose: here against the shared helper, below against the literal words, so
  // a change of wording inside EmptyFileText still fails.
  EXPECT_EQ(dialogs.boxes()[0].text, EmptyFileText(GetParam().file));
  EXPECT_EQ(dialogs.boxes()[0].text,
            std::string(GetParam().file) + ": the file is empty and cannot be used.");
}

INSTANTIATE_TEST_SUITE_P(
    Readers, EmptyFileTest,
    ::testing::Values(EmptyCase{"Item.Atz",
                                [](const FileSource& files, RecordingDialogs& dialogs) {
                                  TOrv2ImageLib lib;
                                  return lib.LoadFromFile(files, "Item.Atz", &dialogs).code ==
                                             LoadStatus::Code::kEmpty &&
                                         lib.Count() == 0;
                                }},
                      EmptyCase{"qdtil.til",
                                [](const FileSource& files, RecordingDialogs& dialogs) {
                                  TTileDataList tiles;
                                  // The first set added gets index 0, so FindSet(1, 2) == 0 after
                                  // the refused load shows that the old set survived.
                                  tiles.Add(NewTileSet(1, 2, 1, 1, 32, 24));
                                  return tiles.LoadFromFile(files, "qdtil.til", &dialogs).code ==
                                             LoadStatus::Code::kEmpty &&
                                         tiles.FindSet(1, 2) == 0;
                                }},
                      EmptyCase{"qdobj.obj",
                                [](const FileSource& files, RecordingDialogs& dialogs) {
                                  TObjectDataList objects;
                                  // Something must be in the list beforehand, or a reader that
                                  // clears it before looking at the file would pass unnoticed.
                                  objects.Add(NewObjectData("well", 1, 1, 4, 4, 0, 0));
                                  return objects.LoadFromFile(files, "qdobj.obj", &dialogs).code ==
                                             LoadStatus::Code::kEmpty &&
                                         objects.IndexOfName("well") == 0;
                                }},
                      EmptyCase{"map\\Town.map",
                                [](const FileSource& files, RecordingDialogs& dialogs) {
                                  TTileDataList tiles;
                                  TObjectDataList objects;
                                  // Nothing is loaded first, so the width of 100 checked below is
                                  // the one a new map starts with.
                                  TMap map(tiles, objects, files, &dialogs);
                                  return map.SelectMap("map\\Town.map").code ==
                                             LoadStatus::Code::kEmpty &&
                                         map.Current().MapWidth == 100;
                                }},
                      EmptyCase{"0.atd", [](const FileSource& files, RecordingDialogs& dialogs) {
                                  // Takes the dialogs in its constructor, unlike the readers
                                  // above. The name it reports must stay the initial "noname.sdb"
                                  // and not become that of the refused file.
                                  TStringDb db(&dialogs);
                                  return db.LoadFromFile(files, "0.atd") ==
                                             TStringDb::LoadResult::kEmpty &&
                                         db.FileName() == "noname.sdb";
                                }}));

TEST(EmptyFileTest, AnEmptyDarkeningTableIsNamedAndStaysZero) {
  MemoryFileSource files;
  DarkTable full{};
  full.fill(7);
  for (int k = 1; k <= kDarkTableCount; ++k)
    files.Put("dec" + std::to_string(k) + ".tbl", WriteDarkTable(full));
  files.Put("dec3.tbl", {});
  RecordingDialogs dialogs;
  DarkTables tables;
  LoadDarkTables(tables, files, dialogs);
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, "dec3.tbl: the file is empty and cannot be used.");
  EXPECT_EQ(tables.Table(3)[1234], 0);
  EXPECT_EQ(tables.Table(4)[1234], 7);
}

}  // namespace
}  // namespace vh
