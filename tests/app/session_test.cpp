#include "app/game_fixture.h"
#include "data/map.h"
#include "ui/panels/frm_log_on.h"
#include "world/zn_manager.h"

#include <algorithm>

namespace vh::testing {
namespace {

using SessionTest = GameTest;

// The id starts at byte 1 and the password at byte 33, with zeros filling the rest, so an id
// longer than 32 bytes would run into the password. The length of 66 is a multiple of three, so
// framing adds no padding and the message can be compared whole.
Bytes LogOnMessage(const std::string& id, const std::string& password) {
  Bytes m(66, 0);
  m[0] = 3;
  std::copy(id.begin(), id.end(), m.begin() + 1);
  std::copy(password.begin(), password.end(), m.begin() + 33);
  return m;
}

TEST_F(SessionTest, KeyboardLogOnSendsIdAndPassword) {
  Make();
  Connect();
  Key(KeyCode::kEnter);  // opens the fields
  Type("hero");
  Key(KeyCode::kEnter);
  Type("secret");
  Key(KeyCode::kEnter);
  Steps(3);
  const std::vector<Bytes> sent = Sent();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0][0], 2);
  EXPECT_EQ(sent[1][0], 255);
  EXPECT_EQ(sent.back(), LogOnMessage("hero", "secret"));
  EXPECT_TRUE(game->log_on().Visible());
}

TEST_F(SessionTest, AcceptedLogOnHidesThePanelAndShowsTheSession) {
  Make();
  LogOn();
  EXPECT_FALSE(game->log_on().Visible());
  EXPECT_TRUE(game->attributes().visible());
  EXPECT_TRUE(game->bottom().visible());
  EXPECT_EQ(game->attributes().FigureLabel(Figure::kName).caption(), "hero");
  EXPECT_EQ(game->desktop().focused(), &game->main_form().EdFocus);
  // Nobody is on a map yet: the game view is black, the panels show around it.
  EXPECT_EQ(Shown(400, 200), 0);
  EXPECT_NE(Shown(5, 365), 0);
  EXPECT_NE(Shown(60, 200), 0);
}

TEST_F(SessionTest, EnterMapShowsTheGroundAndTheMapObjects) {
  Make();
  LogOn();
  const int before = game->presents();
  Receive(EnterMap("town.map,Town", 10, 8));
  Steps(3);
  EXPECT_EQ(game->main().PlayerId(), 77u);
  EXPECT_EQ(game->map().Current().MapName, "map\\town.map");
  EXPECT_GT(game->presents(), before);
  EXPECT_EQ(Shown(400, 300), kGroundColour);
  EXPECT_EQ(Shown(560, 40), kGroundColour);
  // Only the top 360 rows are searched, so a pixel of the same colour in the bottom panel cannot
  // pass for the rock.
  const std::vector<uint16_t>& frame = platform.fake_display.frame();
  EXPECT_NE(std::find(frame.begin(), frame.begin() + 640 * 360, kRockColour),
            frame.begin() + 640 * 360)
      << "the rock placed on the map is drawn";
  EXPECT_EQ(game->bottom().LbMyPosition.caption(), "10:8");
  EXPECT_EQ(game->bottom().LbMap.caption(), "Town");
}

TEST_F(SessionTest, DarknessDarkensTheGround) {
  Make();
  LogOn();
  Receive(EnterMap("town.map,Town", 10, 8));
  Steps(3);
  const uint16_t lit = Shown(400, 300);
  Receive(OutMessage(57).U16(10));
  Steps(3);
  // Darkness shows at the next redraw: here the window's paint request.
  EXPECT_EQ(Shown(400, 300), lit);
  Event(InputEvent::Type::kExposed);
  Steps(2);
  // Green is the strongest part of the ground colour (4, 20, 6), so a drop shows most clearly
  // there.
  const Rgb5 dark = SplitRGB555(Shown(400, 300));
  EXPECT_LT(dark.G, SplitRGB555(lit).G);
}

TEST_F(SessionTest, ServerChangesTheTileLibrary) {
  Make();
  // Two sets against the one in the start-up library, so the count tells which library is loaded.
  TTileDataList two;
  two.Add(NewTileSet(1, 0, 1, 1, 32, 24));
  two.Add(NewTileSet(1, 1, 1, 1, 32, 24));
  Put(temp, "land/qdtil2.til", WriteTileLibrary(two));
  LogOn();
  // The backslash and the capitals differ from the name on disk, land/qdtil2.til, and the file
  // must still be found.
  Receive(OutMessage(53).WordString("land\\QDTIL2.TIL,qdobj.obj"));
  Steps(2);
  EXPECT_EQ(game->tiles().Count(), 2);
  EXPECT_EQ(game->objects().Count(), 1);
  // A name leaving the data folder is not read.
  Receive(OutMessage(53).WordString("../qdtil.til,"));
  Steps(2);
  EXPECT_EQ(game->tiles().Count(), 2);
  // The refusal is silent: the player sees no message box.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(SessionTest, AltXSaysGoodbyeAndCloses) {
  Make();
  LogOn();
  platform.fake_socket.ClearWritten();
  Key(KeyCode::kX, kAlt);
  Steps(5);
  EXPECT_TRUE(game->main().Closed());
  const std::vector<Bytes> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 1);
}

}  // namespace
}  // namespace vh::testing
