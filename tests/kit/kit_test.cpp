// The demo data set: every file loads with the client's readers without a message box, the
// Hangul font composes distinct syllables, every animation set has its animations, the town's
// walk grid follows its layout, and the generator writes the same bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "data/dark_table_file.h"
#include "data/file_source.h"
#include "data/map.h"
#include "data/object_data_list.h"
#include "data/orv2_image_lib.h"
#include "data/string_db.h"
#include "data/tile_data_list.h"
#include "data/wave_file.h"
#include "gfx/orv_image.h"
#include "kit/kit.h"
#include "kit/sprite_layout.h"
#include "kit/town_layout.h"
#include "platform/data_folder.h"
#include "platform/fake/recording_dialogs.h"
#include "scene/light_table.h"
#include "sound/builtin_effect_names.h"
#include "text/hangul.h"
#include "ui/controls/jpeg_picture.h"

namespace vh::kit {
namespace {

namespace fs = std::filesystem;

// One folder per test process: CTest runs every test in its own process, in parallel.
fs::path TestRoot() {
  // Without the variable the system's temporary folder is used. The process number does not change
  // during a run, so every call gives the same path.
  const char* binary = std::getenv("VH_BINARY_DIR");
  return fs::path(binary ? binary : fs::temp_directory_path().string()) /
         ("kit-test-" + std::to_string(getpid()));
}

// Reads each regular file whole, in binary mode, keyed by its path relative to root, so that trees
// under different roots can be compared entry by entry.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Joins the recorded message boxes into one text, so that a failed "no boxes" check shows what the
// boxes said.
std::string Describe(const RecordingDialogs& dialogs) {
  std::string text;
  for (const auto& box : dialogs.boxes()) text += box.caption + ": " + box.text + "\n";
  return text;
}

// Generates the data set once for the whole suite, in folder "a", and lets the tests read it. The
// folder, the file source and the recorded dialogs are made anew for each test, so boxes from one
// test do not show up in another.
class KitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A process number can come round again, so a folder left by an earlier run is removed before
    // anything is generated.
    fs::remove_all(TestRoot() / "a");
    KitOptions options;
    options.out_dir = (TestRoot() / "a" / "data").string();
    options.assets_dir = (TestRoot() / "a" / "assets").string();
    report_ = new KitReport;
    std::string error;
    // The result is kept in ok_ because the assertion below ends just this function; SetUp looks
    // at ok_ before each test body runs.
    ok_ = GenerateDataSet(options, *report_, error);
    ASSERT_TRUE(ok_) << error;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    // With an error_code the removal reports a failure there instead of throwing out of the
    // teardown.
    fs::remove_all(TestRoot(), ec);
    delete report_;
    report_ = nullptr;
  }
  // A fatal failure here keeps the test body from running on a data set that was not completed.
  void SetUp() override { ASSERT_TRUE(ok_); }

  static std::string DataDir() { return (TestRoot() / "a" / "data").string(); }
  static std::string AssetsDir() { return (TestRoot() / "a" / "assets").string(); }

  // Must stay declared before files_: members are initialised in the order of declaration, and
  // files_ is built from folder_.
  DataFolder folder_{DataDir()};
  DataFolderSource files_{folder_, DataFolder::Origin::kClient};
  RecordingDialogs dialogs_;

  static inline KitReport* report_ = nullptr;
  static inline bool ok_ = false;
};

TEST_F(KitTest, ImageLibrariesLoadWithTheirImageCounts) {
  struct Case {
    const char* name;
    int min_images;
  };
  // The counts are lower limits, so a library may gain images without a change here.
  for (const Case& c : {Case{"bubble.atz", 21}, Case{"ect.atz", 19}, Case{"Item.Atz", 24},
                        Case{"magic.Atz", 13}, Case{"sprite\\none.atz", kBodyImages}}) {
    TOrv2ImageLib lib;
    EXPECT_TRUE(lib.LoadFromFile(files_, c.name, &dialogs_).ok()) << c.name;
    EXPECT_GE(lib.Count(), c.min_images) << c.name;
  }
  // Every sprite: bodies and creatures hold the 128-image layout, effects 10 or 80.
  const std::vector<std::string> sprites = folder_.List("sprite", ".atz");
  // Also keeps the loop below from passing on an empty list.
  EXPECT_GE(sprites.size(), 20u);
  for (const std::string& name : sprites) {
    TOrv2ImageLib lib;
    ASSERT_TRUE(lib.LoadFromFile(files_, "sprite\\" + name, &dialogs_).ok()) << name;
    // The first letter, in either case, tells effects from bodies and creatures. The cast to
    // unsigned char is needed because tolower is undefined for negative char values.
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (first == 'e')
      EXPECT_TRUE(lib.Count() == 10 || lib.Count() == 80) << name;
    else
      EXPECT_EQ(lib.Count(), kBodyImages) << name;
  }
  // Both effect layouts exist; the ect captions and entries have their sizes.
  TOrv2ImageLib bolt, ect;
  ASSERT_TRUE(bolt.LoadFromFile(files_, "sprite\\e004.atz", &dialogs_).ok());
  EXPECT_EQ(bolt.Count(), 80);
  ASSERT_TRUE(ect.LoadFromFile(files_, "ect.atz", &dialogs_).ok());
  EXPECT_EQ(ect.GetImage(0)->Width(), 140);
  EXPECT_EQ(ect.GetImage(0)->Height(), 34);
  EXPECT_EQ(ect.GetImage(10)->Width(), 72);
  EXPECT_EQ(ect.GetImage(12)->Height(), 360);
  // Program assets: the panel backgrounds.
  DataFolder assets(AssetsDir());
  // The panels are written to the assets folder and not to the data folder, so they need a source
  // of their own.
  DataFolderSource asset_files(assets, DataFolder::Origin::kClient);
  struct Panel {
    const char* name;
    int index, w, h;
  };
  for (const Panel& p :
       {Panel{"panels\\bottom.atz", 0, 640, 120}, Panel{"panels\\bottom.atz", 1, 124, 103},
        Panel{"panels\\item.atz", 0, 140, 360}, Panel{"panels\\item.atz", 1, 140, 139},
        Panel{"panels\\attrib.atz", 0, 136, 360}}) {
    TOrv2ImageLib lib;
    ASSERT_TRUE(lib.LoadFromFile(asset_files, p.name, &dialogs_).ok()) << p.name;
    // Stops before the size checks below would go through a null pointer.
    ASSERT_NE(lib.GetImage(p.index), nullptr) << p.name;
    EXPECT_EQ(lib.GetImage(p.index)->Width(), p.w) << p.name;  // rows padded to 4 pixels
    EXPECT_EQ(lib.GetImage(p.index)->Height(), p.h) << p.name;
  }
  // Each load above was given the same dialogs_, so one check at the end covers the whole test.
  EXPECT_TRUE(dialogs_.boxes().empty()) << Describe(dialogs_);
}

TEST_F(KitTest, TileObjectLibrariesAndMapsLoad) {
  for (const char* tiles_name : {"qdtil.til", "qdtil2.til"}) {
    TTileDataList tiles;
    ASSERT_TRUE(tiles.LoadFromFile(files_, tiles_name, &dialogs_).ok()) << tiles_name;
    ASSERT_EQ(tiles.Count(), kGroundSets);
    for (int s = 0; s < kGroundSets; ++s) {
      // Sets are looked up by group and number rather than by position, so their order in the
      // library does not matter here.
      const TTileSet* set = tiles.GetSet(tiles.FindSet(kTileGroup, static_cast<int16_t>(s)));
      ASSERT_NE(set, nullptr);
      EXPECT_EQ(set->TileWidth, 32);
      EXPECT_EQ(set->TileHeight, 24);
      EXPECT_LE(set->TileCount(), 25);
      // A nonzero attribute on the set's first tile marks ground that blocks; it must agree with
      // the layout's own table for the same set number.
      EXPECT_EQ(set->Attribute(0) != 0, kGroundBlocks[s]);
    }
  }
  for (const char* objects_name : {"qdobj.obj", "qdobj2.obj"}) {
    TObjectDataList objects;
    ASSERT_TRUE(objects.LoadFromFile(files_, objects_name, &dialogs_).ok()) << objects_name;
    for (const char* name : kObjectNames) {
      const TObjectData* object = objects.GetObject(objects.IndexOfName(name));
      ASSERT_NE(object, nullptr) << name;
      EXPECT_EQ(object->ImageWidth % 4, 0) << name;  // rows are placed as stored
      // Becomes true once one pixel of the whole image has the value 0x0421, the one counted as
      // shadow here.
      bool shadow = false;
      for (int32_t i = 0; i < object->Image->Width() * object->Image->Height(); ++i)
        shadow = shadow || object->Image->Bits()[i] == 0x0421;
      EXPECT_TRUE(shadow) << name;
    }
  }
  TTileDataList tiles;
  TObjectDataList objects;
  // The loops above have already asserted that both files load, so the status is not looked at
  // again.
  tiles.LoadFromFile(files_, "qdtil.til", &dialogs_);
  objects.LoadFromFile(files_, "qdobj.obj", &dialogs_);
  TMap map(tiles, objects, files_, &dialogs_);
  for (const char* map_name : {"map\\Town.map", "map\\Field.map"}) {
    ASSERT_TRUE(map.SelectMap(map_name).ok()) << map_name;
    // The map file is parsed a second time without the libraries. This gives the number of
    // placements written, against which the objects the map could place are compared.
    auto bytes = files_.ReadWhole(map_name);
    ASSERT_TRUE(bytes);
    TMapFile file;
    ASSERT_TRUE(ParseMapFile(*bytes, file).ok());
    EXPECT_EQ(map.ActiveObjects().size(), file.Placements.size()) << "every object is known";
    EXPECT_GT(file.Placements.size(), 50u);
    // Every tile set is used.
    std::set<int> sets;
    // The set keeps each number once, so its size is the number of different tile sets in the map.
    for (const TMapCellRecord& cell : file.Cells) sets.insert(cell.SetNo);
    EXPECT_EQ(sets.size(), static_cast<size_t>(kGroundSets)) << map_name;
  }
  // Field.map was selected last, so it is the current map here.
  EXPECT_EQ(map.Current().MapWidth, kFieldWidth);
  EXPECT_TRUE(dialogs_.boxes().empty()) << Describe(dialogs_);
}

TEST_F(KitTest, TownWalkGridFollowsTheLayout) {
  TTileDataList tiles;
  TObjectDataList objects;
  tiles.LoadFromFile(files_, "qdtil.til", &dialogs_);
  objects.LoadFromFile(files_, "qdobj.obj", &dialogs_);
  TMap map(tiles, objects, files_, &dialogs_);
  ASSERT_TRUE(map.SelectMap("map\\Town.map").ok());
  ASSERT_EQ(map.Current().MapWidth, kTownWidth);
  ASSERT_EQ(map.Current().MapHeight, kTownHeight);
  struct Cell {
    int x, y;
    bool walkable, see_through;
    const char* what;
  };
  const Cell cells[] = {
      {kStartX, kStartY, true, true, "start cell on the square"},
      {kRoadColumn, 10, true, true, "north road"},
      {5, kRoadRow + 1, true, true, "west road"},
      {0, kRoadRow, true, true, "road leaving the town"},
      {kSquareX1 - 1, kSquareY1 - 1, true, true, "square corner"},
      {kLakeCenterX, kLakeCenterY, false, true, "lake water"},
      {kLakeCenterX - kLakeRadiusX + 2, kLakeCenterY, false, true, "lake west"},
      {kHouseX, kHouseY, false, false, "house anchor"},
      {kHouseX + 3, kHouseY - 2, false, false, "house top-right"},
      {kWellX + 1, kWellY, false, false, "well"},
      {0, 5, false, false, "tree on the west edge"},
      {kTownWidth, 5, false, false, "outside the map"},
      {kTownPortalX, kTownPortalY, true, true, "the portal lies flat on the ground"},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(map.IsWalkable(c.x, c.y), c.walkable) << c.what;
    EXPECT_EQ(map.IsSeeThrough(c.x, c.y), c.see_through) << c.what;
  }
}

// The demo server's portal cells show the portal: one on each map, where a step takes the
// player across, and a walkable cell under it.
TEST_F(KitTest, ThePortalStandsOnThePortalCells) {
  const struct {
    const char* map;
    int x, y;
  } portals[] = {{"map\\Town.map", kTownPortalX, kTownPortalY},
                 {"map\\Field.map", kFieldPortalX, kFieldPortalY}};
  for (const auto& p : portals) {
    SCOPED_TRACE(p.map);
    auto bytes = files_.ReadWhole(p.map);
    ASSERT_TRUE(bytes);
    TMapFile file;
    ASSERT_TRUE(ParseMapFile(*bytes, file).ok());
    int found = 0;
    for (const TMapObjectPlacement& placement : file.Placements) {
      if (placement.NameText() != "portal") continue;
      ++found;
      EXPECT_EQ(placement.X, p.x);
      EXPECT_EQ(placement.Y, p.y);
    }
    EXPECT_EQ(found, 1);
  }
  TTileDataList tiles;
  TObjectDataList objects;
  tiles.LoadFromFile(files_, "qdtil.til", &dialogs_);
  objects.LoadFromFile(files_, "qdobj.obj", &dialogs_);
  TMap map(tiles, objects, files_, &dialogs_);
  ASSERT_TRUE(map.SelectMap("map\\Field.map").ok());
  EXPECT_TRUE(map.IsWalkable(kFieldPortalX, kFieldPortalY));
}

TEST_F(KitTest, EveryAnimationSetHasItsAnimationsInAllDirections) {
  int sets = 0;
  // The files are numbered from 0 without gaps; the first missing number ends the loop, and sets
  // then holds how many were found.
  for (int n = 0; folder_.Exists(std::to_string(n) + ".atd"); ++n, ++sets) {
    TStringDb db(&dialogs_);
    ASSERT_EQ(db.LoadFromFile(files_, std::to_string(n) + ".atd"), TStringDb::LoadResult::kLoaded);
    std::map<std::string, int> found;  // "ACTION/dir" -> row key
    // Rows are keyed from 1 upwards and the first one without a name ends the table. The limit of
    // 1000 just bounds the loop.
    for (int k = 1; k <= 1000; ++k) {
      const std::string key = std::to_string(k);
      if (db.GetField(key, "Name").empty()) break;
      const std::string action = db.GetField(key, "Action");
      const std::string dir = db.GetField(key, "Direction");
      // Later checks ask whether a key is present. If two rows share an action and direction,
      // emplace keeps the first.
      found.emplace(action + "/" + dir, k);
      const int frames = db.GetFieldInt(key, "Frame");
      // Fatal, because frames is a divisor further down and a zero must not get there.
      ASSERT_GE(frames, 1);
      ASSERT_LE(frames, 8);
      EXPECT_GT(db.GetFieldInt(key, "FrameTime"), 0);
      for (int j = 0; j < frames; ++j) {
        // Each frame has columns of its own, told apart by a letter: frame 0 is in "AF", frame 7
        // in "HF".
        const std::string letter(1, static_cast<char>('A' + j));
        const int image = db.GetFieldInt(key, letter + "F");
        EXPECT_GE(image, 0);
        EXPECT_LT(image, kBodyImages);
      }
      // A prefix test, so MOVE, MOVE1 and MOVE2 all come in here.
      if (action.rfind("MOVE", 0) == 0) {
        // A step starts back towards the old cell and ends on the new one.
        const int d = dir.back() - '0';
        // Direction 0 goes one row up, and the numbers run clockwise from there: 2 is right, 4
        // down, 6 left.
        const int step_x[8] = {0, 1, 1, 1, 0, -1, -1, -1}, step_y[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        const std::string last(1, static_cast<char>('A' + frames - 1));
        EXPECT_EQ(db.GetFieldInt(key, last + "px"), 0);
        EXPECT_EQ(db.GetFieldInt(key, last + "py"), 0);
        // The first frame is already one part of the way along. With 4 frames and direction 2 the
        // offset is -1 * 32 * 3 / 4 = -24 pixels. The product comes before the division, which
        // drops the fraction: 6 frames give -160 / 6 = -26. A single frame gives 0, in line with
        // the check on the last frame.
        EXPECT_EQ(db.GetFieldInt(key, "Apx"), -step_x[d] * 32 * (frames - 1) / frames);
        // The same with the tile height: direction 4 and 4 frames give -24 * 3 / 4 = -18.
        EXPECT_EQ(db.GetFieldInt(key, "Apy"), -step_y[d] * 24 * (frames - 1) / frames);
      }
    }
    for (const char* action : {"TURN", "MOVE", "MOVE1", "MOVE2", "HIT", "MAGIC"})
      for (int d = 0; d < 8; ++d)
        EXPECT_TRUE(found.count(std::string(action) + "/DR_" + std::to_string(d)))
            << n << ".atd " << action << " " << d;
    // TURNING is required of the first two sets, not of the third.
    if (n < 2) {
      for (int d = 0; d < 8; ++d) {
        EXPECT_TRUE(found.count("TURNING/DR_" + std::to_string(d)));
      }
    }
  }
  EXPECT_EQ(sets, 3);
  EXPECT_TRUE(dialogs_.boxes().empty()) << Describe(dialogs_);
}

TEST_F(KitTest, FontComposesDistinctSyllablesAndLoneJamo) {
  THangul hangul;
  hangul.Loaded(files_, dialogs_);
  EXPECT_TRUE(dialogs_.boxes().empty()) << Describe(dialogs_);
  // The conversion table (code page 949 to Johab).
  EXPECT_EQ(hangul.JohabOf(0xB0A1), 0x8861);  // 가
  EXPECT_EQ(hangul.JohabOf(0x8C63), 0x99B1);  // 똠
  EXPECT_EQ(hangul.JohabOf(0xC652), 0xD3BD);  // 힣
  EXPECT_EQ(hangul.JohabOf(0x8100), 0);       // not code page 949
  EXPECT_EQ(hangul.JohabOf(0xA1A1), 0);       // a symbol: no glyphs in this font
  // 가 각 노 녹 곡, then the lone consonant ㄱ and the lone vowel ㅏ.
  const uint32_t codes[] = {0xB0A1, 0xB0A2, 0xB3EB, 0xB3EC, 0xB0EE, 0xA4A1, 0xA4BF};
  std::vector<std::array<uint8_t, kHanGlyphBytes>> glyphs;
  for (uint32_t code : codes) {
    // A Johab code is a set top bit and three fields of five bits for initial, vowel and final.
    // 0x8861 holds 2, 3 and 1, where a final of 1 means none.
    const auto& glyph = hangul.ComposeSyllable(SplitJohab(hangul.JohabOf(code)));
    int ink = 0;
    // Counts the set bits, so a glyph that is blank or nearly so fails.
    for (uint8_t b : glyph) ink += std::popcount(b);
    EXPECT_GT(ink, 4) << std::hex << code;
    // Compares with every glyph kept so far, so by the end each pair has been compared once.
    for (const auto& other : glyphs) EXPECT_NE(glyph, other) << std::hex << code;
    glyphs.push_back(glyph);
  }
  // Drawn text puts ink into the image: Latin and Hangul.
  TOrv2Image image(64, 20, 0, 0);
  hangul.SetColor(0x7FFF);
  hangul.TextOut(image, 0, 1, "Ab\xB0\xA1");
  int lit_latin = 0, lit_hangul = 0;
  // The two Latin letters are expected in the first 16 columns and the syllable to the right of
  // them, so column 16 divides the two counts. Pixels in exactly the text colour are counted.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 64; ++x) (x < 16 ? lit_latin : lit_hangul) += image.Pixel(x, y) == 0x7FFF;
  EXPECT_GT(lit_latin, 10);
  EXPECT_GT(lit_hangul, 10);
  // This number comes from the report that the generator filled in during SetUpTestSuite.
  EXPECT_GT(report_->exact_syllables, 8000);
}

TEST_F(KitTest, TablesTextsPicturesAndSoundsLoad) {
  LoadDarkTables(files_, dialogs_);
  DarkTables tables;
  LoadDarkTables(tables, files_, dialogs_);
  for (uint32_t p : {0x7FFFu, 0x4210u, 0x001Fu, 0x03E0u}) {
    uint16_t previous = static_cast<uint16_t>(p);
    for (int k = 1; k <= 7; ++k) {
      const uint16_t v = tables.Table(k)[p];
      EXPECT_EQ(v & 0x8000, 0);
      EXPECT_LE((v >> 10) & 31, (previous >> 10) & 31);
      EXPECT_LE((v >> 5) & 31, (previous >> 5) & 31);
      EXPECT_LT(v, p);
      previous = v;
    }
  }
  struct Stamp {
    const char* name;
    int w, h;
  };
  for (const Stamp& s :
       {Stamp{"Grid1.Tbl", 160, 160}, Stamp{"Grid2.Tbl", 240, 240}, Stamp{"Grid3.Tbl", 640, 360}}) {
    TOrvImage stamp(s.w, s.h);
    EXPECT_EQ(ParseLightTable(*files_.ReadWhole(s.name), stamp), LightTableFit::kExact) << s.name;
    EXPECT_EQ(stamp.Pixel(s.w / 2, s.h / 2 - (s.h == 360 ? 20 : 0)), 0) << s.name;  // lit middle
    EXPECT_EQ(stamp.Pixel(0, 0), 7) << s.name;                                      // dark rim
  }
  struct Jpeg {
    const char* name;
    int w, h;
  };
  for (const Jpeg& j :
       {Jpeg{"nlogon.jpg", 640, 465}, Jpeg{"nmagic.jpg", 504, 360}, Jpeg{"nbox.jpg", 640, 360}}) {
    std::string error;
    const auto picture = DecodeJpeg(*files_.ReadWhole(j.name), &error);
    ASSERT_TRUE(picture) << j.name << ": " << error;
    EXPECT_EQ(picture->width, j.w);
    EXPECT_EQ(picture->height, j.h);
  }
  const auto help = folder_.ReadLines("Help.txt");
  ASSERT_TRUE(help);
  EXPECT_GT(help->size(), 5u);
  EXPECT_GE(static_cast<unsigned char>((*help)[0][0]), 0x80);  // a Korean line in code page 949
  // Every key the client has is named on the help page.
  std::string page;
  for (const std::string& line : *help) page += line + "\n";
  for (const char* key :
       {"arrows",  "Home",      "PgUp",  "Space",       "comma", "1-8",   "`",  "Shift+`", "Shift",
        "I ",      "M ",        "A ",    "B ",          "N ",    "Z ",    "C ", "V ",      "Q ",
        "W ",      "E ",        "Esc",   "F1",          "F5",    "Enter", "'",  "Shift+'", "Ctrl+'",
        "Ctrl+Up", "Alt+Enter", "Alt+S", "PrintScreen", "X ",    "Alt+X"})
    EXPECT_NE(page.find(key), std::string::npos) << key;
  EXPECT_EQ(*folder_.ReadLines("Addr.adr"), std::vector<std::string>{"127.0.0.1,2000"});
  // Sound: the 20 built-in effects with the program, the music in the data folder: short
  // loops, small files.
  DataFolder assets(AssetsDir());
  for (std::string_view name : kBuiltInEffectNames) {
    const auto wave = assets.ReadWhole("sound\\" + std::string(name) + ".wav");
    ASSERT_TRUE(wave) << name;
    EXPECT_TRUE(ParseWave(*wave)) << name;
  }
  for (int n = 1; n <= 3; ++n) {
    const auto music = folder_.ReadWhole("wav\\" + std::to_string(n) + ".wav");
    ASSERT_TRUE(music);
    const auto wave = ParseWave(*music);
    ASSERT_TRUE(wave) << n;
    const double seconds = static_cast<double>(wave->Samples.size()) /
                           (wave->Format.Rate * wave->Format.Channels * wave->Format.Bits / 8);
    EXPECT_GT(seconds, 3.0) << n;
    EXPECT_LT(music->size(), 400'000u) << n;
    // A loop without a seam: the step from the last sample back to the first is of the size
    // of the steps beside it.
    ASSERT_EQ(wave->Format.Bits, 16);
    ASSERT_EQ(wave->Format.Channels, 1);
    const auto at = [&](size_t k) {
      return int{static_cast<int16_t>(wave->Samples[2 * k] | wave->Samples[2 * k + 1] << 8)};
    };
    const size_t last = wave->Samples.size() / 2 - 1;
    const int beside = std::max(std::abs(at(1) - at(0)), std::abs(at(last) - at(last - 1)));
    EXPECT_LE(std::abs(at(0) - at(last)), 2 * beside + 50) << n;
  }
  EXPECT_TRUE(dialogs_.boxes().empty()) << Describe(dialogs_);
}

TEST_F(KitTest, TheCommandWritesTheSameBytesOnEveryRun) {
  // The generator lies in bin/ of the build tree, one folder above the tests' own folder.
  const char* env = std::getenv("VH_BINARY_DIR");
  // Without the variable, the path of the running test is read from the process's own link, and
  // two parents up is the build tree.
  const fs::path binary_dir =
      env ? fs::path(env) : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  const fs::path b = TestRoot() / "b";
  fs::remove_all(b);
  // The log goes beside folder "b" and not into it; otherwise it would count as one more file in
  // the comparison.
  const std::string command = (binary_dir / "bin" / "varnholt-kit").string() + " " +
                              (b / "data").string() + " --assets " + (b / "assets").string() +
                              " --sheet > " + (TestRoot() / "b.log").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Tree "a" was written inside this process by SetUpTestSuite and tree "b" by the separate
  // command, so the comparison spans two processes and two target folders.
  auto first = ReadTree(TestRoot() / "a");
  auto second = ReadTree(b);
  // The sheets are extra pictures of the same libraries; the rest must match byte for byte.
  size_t sheets = 0;
  // The loop has no step of its own: erase returns the next entry, and the other branch moves on
  // by itself.
  for (auto it = second.begin(); it != second.end();)
    if (it->first.find("sheets") != std::string::npos) {
      // A PNG file starts with one non-text byte followed by these three letters.
      EXPECT_EQ(it->second.substr(1, 3), "PNG") << it->first;
      ++sheets;
      it = second.erase(it);
    } else {
      ++it;
    }
  EXPECT_GE(sheets, 20u);
  // With equal sizes, finding each name of the first tree in the second is enough to show that
  // both hold the same names.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(second.count(name)) << name;
    // Compared inside EXPECT_TRUE so that a difference prints the file's name and not its binary
    // content.
    EXPECT_TRUE(second[name] == bytes) << name << " differs between runs";
  }
}

}  // namespace
}  // namespace vh::kit
