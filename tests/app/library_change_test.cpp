// The server changes the libraries and the map while the town is drawn: every frame after the
// change draws from what is loaded now. Under AddressSanitizer a picture kept from a freed
// library shows as a use after free.
#include "app/game_fixture.h"
#include "data/map.h"
#include "scene/back_screen.h"

#include <algorithm>

namespace vh::testing {
namespace {

constexpr uint16_t kNewRockColour = RGB555(30, 2, 2);
constexpr uint16_t kNewGroundColour = RGB555(2, 4, 28);

class LibraryChangeTest : public GameTest {
 protected:
  void SetUp() override {
    Make();
    PutObjects("qdobj2.obj", "rock", kNewRockColour);
    PutObjects("qdobj3.obj", "bush", kNewRockColour);
    TTileDataList tiles;
    auto set = NewTileSet(1, 0, 1, 1, 32, 24);
    set->Tiles.GetImage(0)->Clear(kNewGroundColour);
    tiles.Add(std::move(set));
    Put(temp, "qdtil2.til", WriteTileLibrary(tiles));
    LogOn();
    Receive(EnterMap("town.map,Town", 10, 8));
    Steps(3);
    ASSERT_TRUE(ViewHas(kRockColour));
  }
  void PutObjects(const std::string& file, const std::string& name, uint16_t colour) {
    TObjectDataList objects;
    auto object = NewObjectData(name, 1, 1, 32, 24, 0, 0);
    object->Image->Clear(colour);
    object->Mask[0] = 1;
    objects.Add(std::move(object));
    Put(temp, file, WriteObjectLibrary(objects));
  }
  // The server's message, then a few frames drawn whether or not anything moved.
  void ReceiveAndDraw(const OutMessage& m) {
    Receive(m);
    Steps(3);
    Event(InputEvent::Type::kExposed);
    Steps(2);
  }
  bool ViewHas(uint16_t colour) const {
    const std::vector<uint16_t>& frame = platform.fake_display.frame();
    return std::find(frame.begin(), frame.begin() + 640 * 360, colour) != frame.begin() + 640 * 360;
  }
  static OutMessage Libraries(const std::string& names) { return OutMessage(53).WordString(names); }
};

TEST_F(LibraryChangeTest, MapObjectsDrawFromTheObjectLibraryLoadedNow) {
  ReceiveAndDraw(Libraries("qdtil.til,qdobj2.obj"));
  EXPECT_TRUE(ViewHas(kNewRockColour));
  EXPECT_FALSE(ViewHas(kRockColour));
  // A library without the rock: the rock is not drawn at all.
  ReceiveAndDraw(Libraries("qdtil.til,qdobj3.obj"));
  EXPECT_FALSE(ViewHas(kNewRockColour));
  EXPECT_FALSE(ViewHas(kRockColour));
  // Back to the first library.
  ReceiveAndDraw(Libraries("qdtil.til,qdobj.obj"));
  EXPECT_TRUE(ViewHas(kRockColour));
}

TEST_F(LibraryChangeTest, BrokenObjectLibrariesLeaveNothingDangling) {
  std::vector<uint8_t> cut = *folder.ReadWhole("qdobj2.obj", DataFolder::Origin::kClient);
  cut.resize(cut.size() - 10);  // the header and the record head read, the pixels missing
  Put(temp, "cut.obj", cut);
  Put(temp, "bad.obj", std::vector<uint8_t>(64, 'x'));
  ReceiveAndDraw(Libraries("qdtil.til,cut.obj"));
  EXPECT_EQ(game->objects().Count(), 0);
  EXPECT_FALSE(ViewHas(kRockColour));
  ReceiveAndDraw(Libraries("qdtil.til,qdobj.obj"));
  ReceiveAndDraw(Libraries("qdtil.til,bad.obj"));  // refused: the library keeps its entries
  EXPECT_EQ(game->objects().Count(), 1);
  EXPECT_TRUE(ViewHas(kRockColour));
}

TEST_F(LibraryChangeTest, GroundDrawsFromTheTileLibraryLoadedNow) {
  ReceiveAndDraw(Libraries("qdtil2.til,qdobj2.obj"));
  EXPECT_EQ(Shown(400, 300), kNewGroundColour);
  EXPECT_TRUE(ViewHas(kNewRockColour));
  // An empty tile library: the map keeps its cells, which now name no tile.
  TTileDataList none;
  Put(temp, "none.til", WriteTileLibrary(none));
  ReceiveAndDraw(Libraries("none.til,qdobj2.obj"));
  EXPECT_NE(Shown(400, 300), kNewGroundColour);
  EXPECT_TRUE(ViewHas(kNewRockColour));
}

TEST_F(LibraryChangeTest, MapChangesAndScrollPagesWhileDrawing) {
  Put(temp, "map/cave.map", *folder.ReadWhole("map/town.map", DataFolder::Origin::kClient));
  temp.Write("story.txt", "one\ntwo\nthree\n");
  ReceiveAndDraw(Libraries("qdtil.til,qdobj2.obj"));
  ReceiveAndDraw(EnterMap("cave.map,Cave", 10, 8));
  EXPECT_TRUE(ViewHas(kNewRockColour));
  ReceiveAndDraw(Libraries("qdtil.til,qdobj.obj"));
  ReceiveAndDraw(EnterMap("town.map,Town", 10, 8));
  EXPECT_TRUE(ViewHas(kRockColour));
  ReceiveAndDraw(OutMessage(54).WordString("story.txt"));
  ReceiveAndDraw(OutMessage(54).WordString("story.txt"));
  ReceiveAndDraw(Libraries("qdtil2.til,qdobj2.obj"));
  // Entering the map closes the scroll page that covered the view.
  ReceiveAndDraw(EnterMap("town.map,Town", 11, 8));
  EXPECT_EQ(game->map().Current().MapName, "map\\town.map");
  EXPECT_TRUE(ViewHas(kNewRockColour));
}

// Character bodies come from a cache whose unused entries are freed once it holds more than
// eight: characters that change their appearance again and again (message 38), leave and come
// back, are drawn between the changes, with the clock moved past the cache's ten seconds each
// time, so that the bodies left behind are freed while the others are drawn.
TEST_F(LibraryChangeTest, CharacterBodiesChangeWhileDrawn) {
  auto look = [](uint8_t n) {
    std::vector<uint8_t> bytes(13, 0);
    for (int i = 1; i <= 8; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(n + i);
    return bytes;
  };
  auto add = [&](ObjectId id, uint16_t x, uint8_t n) {
    OutMessage m(29);
    m.U32(id).U16(4).U16(x).U16(7);
    for (uint8_t b : look(n)) m.U8(b);
    for (int i = 0; i < 9; ++i) m.U8(0);
    m.WordString("someone");
    Receive(m);
  };
  auto change = [&](ObjectId id, uint8_t n) {
    OutMessage m(38);
    m.U32(id);
    for (uint8_t b : look(n)) m.U8(b);
    m.WordString("someone else");
    Receive(m);
  };
  for (ObjectId id = 100; id < 110; ++id) add(id, static_cast<uint16_t>(id - 92), 0);
  ReceiveAndDraw(OutMessage(253));
  for (uint8_t round = 1; round <= 4; ++round) {
    for (ObjectId id = 100; id < 110; ++id) change(id, static_cast<uint8_t>(10 * round + id));
    if (round == 2) {
      OutMessage gone(30);
      gone.U32(103);
      Receive(gone);
      add(103, 11, 90);
    }
    platform.fake_clock.Advance(10001);
    ReceiveAndDraw(OutMessage(253));
    EXPECT_TRUE(ViewHas(kRockColour)) << static_cast<int>(round);
  }
}

// What a hostile server may name instead of libraries, maps and scroll pages: names leaving
// the data folder, folders, files of another kind, texts longer than the message. Each is
// refused or ignored as the readers say, the town stays drawn from what was loaded, and the
// client goes on.
TEST_F(LibraryChangeTest, HostileNamesLeaveTheTownAsItWas) {
  temp.Write("notes.txt", "not a library");
  OutMessage overlong(53);
  overlong.U16(0xFFFF).U8('q');  // the text claims 65535 bytes
  struct Case {
    OutMessage message;
    const char* box;  // the box text expected, "" for none
  } cases[] = {
      {Libraries("../qdtil.til,/etc/passwd"), ""},
      {Libraries("C:\\qdtil.til,..\\..\\qdobj.obj"), ""},
      {Libraries("map,map"), ""},
      {Libraries("notes.txt,qdobj.obj"), "Not a valid Tile Library File"},
      {Libraries(std::string(3000, ',')), ""},
      {overlong, ""},
      {EnterMap("../../etc/passwd,Nowhere", 10, 8), ""},
      {OutMessage(54).WordString("/etc/passwd"), ""},
  };
  for (const Case& c : cases) {
    const size_t before = BoxTexts().size();
    ReceiveAndDraw(c.message);
    EXPECT_FALSE(game->main().Closed());
    EXPECT_EQ(game->tiles().Count(), 1);
    EXPECT_EQ(game->objects().Count(), 1);
    EXPECT_EQ(game->scene().ScrollPanel(), nullptr);
    const std::vector<std::string> all = BoxTexts();
    const std::vector<std::string> boxes(all.begin() + static_cast<long>(before), all.end());
    if (*c.box == 0) {
      EXPECT_EQ(boxes, std::vector<std::string>{});
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.box);
    }
    ReceiveAndDraw(EnterMap("town.map,Town", 10, 8));
    EXPECT_TRUE(ViewHas(kRockColour));
    EXPECT_EQ(Shown(400, 300), kGroundColour);
  }
}

}  // namespace
}  // namespace vh::testing
