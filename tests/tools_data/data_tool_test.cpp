#include "data_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/atz_writer.h"
#include "data/map_file.h"
#include "data/object_data_list.h"
#include "data/orv2_image_lib.h"
#include "data/string_db.h"
#include "data/tile_data_list.h"

namespace vh::tool {
namespace {

using testing::HasSubstr;

class DataToolTest : public testing::Test {
 protected:
  // The folder carries the test's name and is emptied first, so files from an earlier run cannot
  // make a test pass. It stays afterwards, since nothing removes it at the end.
  void SetUp() override {
    const char* root = std::getenv("VH_BINARY_DIR");
    dir_ = std::filesystem::path(root ? root : testing::TempDir()) / "tools_data_test" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is used.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  int Run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    // Emptied before each run, so tests can compare the whole text of the latest run; text from an
    // earlier run has to be checked before the next one.
    out_.str("");
    err_.str("");
    return RunDataTool(args, in, out_, err_);
  }

  std::filesystem::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

std::vector<uint8_t> TwoImageLibrary() {
  TOrv2ImageLib library;
  auto a = std::make_unique<TOrv2Image>(3, 1, -2, 5);  // stored width 4
  // Four words for a three-pixel image: the last one fills the column added by the stored width,
  // and it counts in the SHA-1 as well.
  const uint16_t pixels[] = {1, 2, 3, 0x1234};
  std::copy(std::begin(pixels), std::end(pixels), a->Bits());
  // The pixels are copied in before this line because the move leaves a null.
  library.Add(std::move(a));
  library.Add(std::make_unique<TOrv2Image>(16, 2, 0, 0));
  return WriteAtz1(library);
}

TEST_F(DataToolTest, ImageLibraryJson) {
  const std::string path = Put("test.atz", TwoImageLibrary());
  ASSERT_EQ(Run({"info", path, "--json"}), 0) << err_.str();
  // The SHA-1s are those of the pixels as little-endian words: 01 00 02 00 03 00 34 12, and
  // 16 x 2 zero words.
  EXPECT_EQ(out_.str(),
            "{\"kind\": \"atz\", \"format\": \"ATZ1\", \"count\": 2, \"images\": ["
            "{\"width\": 4, \"height\": 1, \"offset_x\": -2, \"offset_y\": 5, "
            "\"sha1\": \"5c997979e6b5b7274f6bebfed5bcfb01d57072f6\"}, "
            "{\"width\": 16, \"height\": 2, \"offset_x\": 0, \"offset_y\": 0, "
            "\"sha1\": \"c8d7d0ef0eedfa82d2ea1aa592845b9a6d4b02b7\"}]}\n");
  ASSERT_EQ(Run({"info", path}), 0);
  EXPECT_THAT(out_.str(), HasSubstr("format: ATZ1\ncount: 2\n"));
  EXPECT_THAT(out_.str(), HasSubstr("0: 4 x 1 offset -2,5 sha1 5c997979"));
}

TEST_F(DataToolTest, RefusedFilesPrintTheReadersErrorAndExitOne) {
  std::vector<uint8_t> bad = TwoImageLibrary();
  bad[3] = '7';  // "ATZ7": found by its name, refused by its magic
  EXPECT_EQ(Run({"info", Put("bad.atz", bad)}), 1);
  EXPECT_EQ(err_.str(), "Not a valid Image Library File\n");
  EXPECT_EQ(out_.str(), "");

  std::vector<uint8_t> short_file = TwoImageLibrary();
  // With the magic intact, the missing last byte gets past the check above and fails during
  // reading, with another message.
  short_file.resize(short_file.size() - 1);
  EXPECT_EQ(Run({"info", Put("short.atz", short_file)}), 1);
  EXPECT_THAT(err_.str(), HasSubstr("File read error"));

  // The expected message starts with the bare file name, without its folder.
  EXPECT_EQ(Run({"info", Put("x.sdb", std::vector<uint8_t>(256))}), 1);
  EXPECT_EQ(err_.str(),
            "x.sdb\xEC\x9D\x98 \xED\x81\xAC\xEA\xB8\xB0\xEA\xB0\x80 "
            "\xED\x8B\x80\xEB\xA6\xBD\xEB\x8B\x88\xEB\x8B\xA4.\n");  // UTF-8 of the text

  // An unknown kind of file and a missing file are well-formed requests, so they exit with 1, not
  // 2.
  EXPECT_EQ(Run({"info", Put("what.bin", {1, 2, 3})}), 1);
  EXPECT_EQ(Run({"info", (dir_ / "missing.atz").string()}), 1);
}

TEST_F(DataToolTest, UsageErrorsExitTwo) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"frobnicate"}), 2);
  EXPECT_EQ(Run({"info"}), 2);
  EXPECT_EQ(Run({"map", "a.map", "--tiles", "t.til"}), 2);
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_THAT(out_.str(), HasSubstr("sdb-write [--cp949] OUT"));
}

// Options anywhere, in either form; each usage error names what is wrong.
TEST_F(DataToolTest, CommandLinesAreReadLikeTheOtherProgramsOnes) {
  const std::string atz = Put("a.atz", TwoImageLibrary());
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // a part of the error text, "" when none is written
  } cases[] = {
      {{"--json", "info", atz}, 0, ""},
      {{"-V"}, 0, ""},
      {{"info", atz, "--frob"}, 2, "unknown option --frob"},
      {{"-x", "info", atz}, 2, "unknown option -x"},
      {{"info", "--json=yes", atz}, 2, "unknown option --json"},
      {{"map", "m.map", "--tiles"}, 2, "option --tiles needs a value"},
      {{"info", atz, atz}, 2, "info takes one file, not 2"},
      {{"info", "--cp949", atz}, 2, "--cp949 does not go with info"},
      {{"map", "--tiles=t.til", "m.map"}, 2, "map needs --tiles and --objects"},
      {{"frobnicate", "x"}, 2, "unknown command frobnicate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.args[0];
    if (*c.err == 0) {
      EXPECT_EQ(err_.str(), "") << c.args[0];
    } else {
      EXPECT_THAT(err_.str(), HasSubstr(c.err));
    }
  }
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out_.str(), std::string("varnholt-data ") + VH_VERSION + "\n");
}

// A folder, a named pipe (which would block a plain open) and a missing file are reported,
// never a crash or a wait.
TEST_F(DataToolTest, FoldersAndFilesThatCannotBeReadAreReported) {
  const std::string fifo = (dir_ / "pipe.atz").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* err;
  } cases[] = {
      {dir_.string(), "is a folder"},
      {fifo, "is not a plain file"},
      {(dir_ / "missing.atz").string(), "No such file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"info", c.path}), 1) << c.path;
    EXPECT_THAT(err_.str(), HasSubstr(c.path + ": " + c.err));
    EXPECT_EQ(Run({"map", c.path, "--tiles=" + c.path, "--objects", c.path}), 1) << c.path;
    EXPECT_THAT(err_.str(), HasSubstr(c.err));
  }
}

TEST_F(DataToolTest, StringDatabaseWriteAndInfo) {
  const std::string path = (dir_ / "1.atd").string();
  // The input mixes line endings, opens with a comment line ahead of the field names, and leaves
  // row 2 without its Frame, which must read back as empty.
  ASSERT_EQ(Run({"sdb-write", path},
                ",comment\nName\tAction\tFrame\r\n1\t\xEA\xB1\xB7\xEA\xB8\xB0\t4\n2\tHit\n"),
            0)
      << err_.str();
  // Read back with the library's reader, not the tool, so that an error shared by the tool's
  // writing and printing cannot hide.
  TStringDb db;
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  ASSERT_EQ(db.LoadFromBytes(bytes, "1.atd"), TStringDb::LoadResult::kLoaded);
  EXPECT_THAT(db.Fields(), testing::ElementsAre("Name", "Action", "Frame"));
  EXPECT_EQ(db.GetField("1", "Action"), "\xB0\xC8\xB1\xE2");  // "걷기" stored in code page 949
  EXPECT_EQ(db.GetFieldInt("1", "Frame"), 4);

  ASSERT_EQ(Run({"info", path}), 0);
  EXPECT_THAT(out_.str(), HasSubstr("kind: atd"));
  // Printed as UTF-8 again, the same bytes that went in, although the file holds code page 949.
  EXPECT_THAT(out_.str(), HasSubstr("[1] Name=1 Action=\xEA\xB1\xB7\xEA\xB8\xB0 Frame=4\n"));
  EXPECT_THAT(out_.str(), HasSubstr("[2] Name=2 Action=Hit Frame=\n"));

  // With --cp949 the input bytes are accepted as code page 949; the same bytes are refused without
  // it.
  EXPECT_EQ(Run({"sdb-write", path, "--cp949"}, "Name\n\xB0\xC8\n"), 0);
  EXPECT_EQ(Run({"sdb-write", path}, "Name\n\xB0\xC8\n"), 1);  // not UTF-8
  // One byte over the limit of 254.
  EXPECT_EQ(Run({"sdb-write", path}, std::string(255, 'x')), 1);
  EXPECT_THAT(err_.str(), HasSubstr("longer than 254 bytes"));
}

TEST_F(DataToolTest, DarkTableSize) {
  ASSERT_EQ(Run({"info", Put("dec3.tbl", std::vector<uint8_t>(131072)), "--json"}), 0);
  EXPECT_EQ(out_.str(),
            "{\"kind\": \"tbl\", \"size\": 131072, \"entries\": 65536, \"fit\": \"exact\"}\n");
  // Entries take two bytes, so 11 bytes hold 5 whole ones and the odd byte is not counted. The
  // upper-case name is still recognised.
  ASSERT_EQ(Run({"info", Put("DEC7.TBL", std::vector<uint8_t>(11))}), 0);
  EXPECT_THAT(out_.str(), HasSubstr("size: 11 bytes"));
  EXPECT_THAT(out_.str(), HasSubstr("entries: 5 of 65536 (short)"));
}

struct WorldFiles {
  std::vector<uint8_t> tiles, objects, map;
};

// A 6 x 4 map of set (1, 2) tiles; tile 1 blocks; a 2 x 2 "hut" with the top-left mask cell
// clear stands with its anchor at (3, 2).
WorldFiles SmallWorld() {
  TTileDataList tiles;
  auto set = NewTileSet(1, 2, 2, 1, 32, 24);
  set->Attributes = {0, 1};
  tiles.Add(std::move(set));
  TObjectDataList objects;
  auto hut = NewObjectData("hut", 2, 2, 64, 48, 0, -24);
  // Row by row from the top, so only the top-left cell is free to walk.
  hut->Mask = {0, 1, 1, 1};
  objects.Add(std::move(hut));
  TMapFile map;
  map.Width = 6;
  map.Height = 4;
  map.Cells.assign(24, TMapCellRecord{1, 2, 0});
  map.Cells[0].Tile = 1;
  // Cells run row by row: 23 = 3 * 6 + 5 is column 5 of row 3, the bottom-right corner, as 0 is
  // the top-left.
  map.Cells[23].Tile = 1;
  TMapObjectPlacement p;
  p.X = 3;
  p.Y = 2;
  // Spelt unlike the library's "hut" on purpose: the grid shows the object only if names match
  // regardless of letter case.
  p.SetName("HUT");
  map.Placements.push_back(p);
  return {WriteTileLibrary(tiles), WriteObjectLibrary(objects), WriteMapFile(map)};
}

TEST_F(DataToolTest, MapWalkGrid) {
  const WorldFiles world = SmallWorld();
  const std::string til = Put("qdtil.til", world.tiles);
  const std::string obj = Put("qdobj.obj", world.objects);
  const std::string map = Put("town.map", world.map);
  ASSERT_EQ(Run({"map", map, "--tiles", til, "--objects", obj}), 0) << err_.str();
  // The anchor (3, 2) is the mask's bottom-left cell. The lower mask row therefore covers (3, 2)
  // and (4, 2), the upper one (4, 1), and the clear cell leaves (3, 1) open. Blocking tiles show
  // as # in the two corners.
  EXPECT_EQ(out_.str(),
            "#.....\n"
            "....o.\n"
            "...oo.\n"
            ".....#\n");

  ASSERT_EQ(Run({"info", til, "--json"}), 0);
  EXPECT_EQ(
      out_.str(),
      "{\"kind\": \"til\", \"count\": 1, \"sets\": [{\"group\": 1, \"set\": 2, \"columns\": 2, "
      "\"rows\": 1, \"tile_width\": 32, \"tile_height\": 24, \"attributes\": [0, 1]}]}\n");
  ASSERT_EQ(Run({"info", obj}), 0);
  EXPECT_THAT(out_.str(), HasSubstr("object 0: \"hut\" image 64 x 48 offset 0,-24, mask 2 x 2:\n"
                                    "    .#\n    ##\n"));
  ASSERT_EQ(Run({"info", map}), 0);
  EXPECT_THAT(out_.str(), HasSubstr("size: 6 x 4\nplacements: 1\n  \"HUT\" at 3,2\n"));

  // Only the tile file is spoilt; the map and objects are those that worked above, so the error
  // can come from nothing else.
  std::vector<uint8_t> bad_tiles = world.tiles;
  bad_tiles[0] = 'X';
  EXPECT_EQ(Run({"map", map, "--tiles", Put("bad.til", bad_tiles), "--objects", obj}), 1);
  EXPECT_EQ(err_.str(), "Not a valid Tile Library File\n");
}

}  // namespace
}  // namespace vh::tool
