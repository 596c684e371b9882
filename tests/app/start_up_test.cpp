#include "app/game_fixture.h"
#include "data/map.h"
#include "data/object_data_list.h"
#include "data/tile_data_list.h"
#include "scene/back_screen.h"
#include "scene/menu_class.h"
#include "ui/panels/frm_log_on.h"

namespace vh::testing {
namespace {

using StartUpTest = GameTest;

TEST_F(StartUpTest, CompleteDataFolderStartsWithoutBoxes) {
  Make();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  EXPECT_EQ(game->tiles().Count(), 1);
  EXPECT_EQ(game->objects().Count(), 1);
  EXPECT_EQ(game->scene().FrameImages().Count(), 16);
  // The web addresses are written into the user's configuration folder, not the data folder.
  EXPECT_TRUE(config.ReadFile("URLini.ini").find("StartURL") != std::string::npos);
  EXPECT_FALSE(folder.Exists("URLini.ini"));
  EXPECT_FALSE(platform.fake_socket.Active());
}

TEST_F(StartUpTest, EightWindowsInOrderWithTheirPlaces) {
  Make();
  struct Expected {
    const char* name;
    Rect bounds;
  };
  const Expected expected[] = {
      {"FrmZnMain", {0, 0, 640, 480}},  {"FrmLogOn", {0, 0, 640, 465}},
      {"FrmAttrib", {0, 0, 136, 360}},  {"FrmItem", {500, 0, 140, 360}},
      {"FrmNotice", {0, 0, 640, 360}},  {"FrmBottom", {0, 360, 640, 120}},
      {"FrmMagic", {136, 0, 504, 360}}, {"FrmHelp", {0, 0, 640, 360}},
  };
  const std::vector<Form*> windows = game->Windows();
  ASSERT_EQ(windows.size(), std::size(expected));
  for (size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(windows[i]->name(), expected[i].name);
    EXPECT_EQ(windows[i]->bounds(), expected[i].bounds);
    EXPECT_FALSE(windows[i]->visible());
    // The panels are children of the main window and stay above it.
    const bool panel = i != 0;
    EXPECT_EQ(windows[i]->parent_form(), panel ? windows[0] : nullptr);
    EXPECT_EQ(windows[i]->always_on_top(), panel);
  }
  EXPECT_TRUE(windows[0]->transparent());
}

TEST_F(StartUpTest, EmptyDataFolderShowsTheMissingFiles) {
  Make(false);
  // The escapes keep the raw bytes of the text, two to a syllable, so the comparison does not
  // depend on how this source file is encoded.
  const std::string missing = "\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";  // "이 없습니다."
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "dec1.tbl file can't be found.",
                            "dec2.tbl file can't be found.",
                            "dec3.tbl file can't be found.",
                            "dec4.tbl file can't be found.",
                            "dec5.tbl file can't be found.",
                            "dec6.tbl file can't be found.",
                            "dec7.tbl file can't be found.",
                            "bubble.atz" + missing,
                            "ect.atz" + missing,
                            "Grid1.Tbl file can't be found.",
                            "Grid2.Tbl file can't be found.",
                            "Grid3.Tbl file can't be found.",
                            "Item.Atz" + missing,
                            "magic.Atz" + missing,
                            kHanFontMissingText,
                            kEngFontMissingText,
                            kFontTableMissingText,
                        }));
  for (const auto& box : platform.fake_dialogs.boxes()) EXPECT_EQ(box.caption, "Varnholt");
  // It starts all the same and connects.
  Connect();
  EXPECT_TRUE(game->log_on().Visible());
}

TEST_F(StartUpTest, BrokenLibraryIsReportedAndTheClientGoesOn) {
  WriteDataSet(temp);
  // Written after WriteDataSet so that it replaces the good library. The file exists, with 72
  // bytes and a wrong start, so the client reports a bad library instead of a missing file.
  temp.Write("qdtil.til", "NOTATILE" + std::string(64, '\0'));
  Make(false);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kBadTileLibraryText});
  // The bad library leaves the tile list empty, while the object list still loads its one entry.
  EXPECT_EQ(game->tiles().Count(), 0);
  EXPECT_EQ(game->objects().Count(), 1);
}

TEST_F(StartUpTest, ConnectedShowsTheLogOnPanelCentredOverTheMainWindow) {
  Make();
  Connect();
  TFrmLogOn& log_on = game->log_on();
  EXPECT_TRUE(log_on.Visible());
  // Centring gives y = (480 - 465) / 2 = 7.5, cut to 7; the panel is as wide as the main window,
  // so x is 0.
  EXPECT_EQ(log_on.bounds(), (Rect{0, 7, 640, 465}));
  EXPECT_EQ(game->desktop().active_form(), &log_on);
  EXPECT_EQ(game->desktop().focused(), &log_on.EdLogOnFocus);
  EXPECT_TRUE(game->main_form().visible());
  EXPECT_FALSE(game->attributes().visible());
  EXPECT_FALSE(game->bottom().visible());
  Steps(1);
  // The panel's frame images are on the screen (entry 2 highlighted: image 3).
  const Rect entry = log_on.ILBExitngAccount.ScreenRect();
  // Samples the middle pixel of the entry after one step of the client.
  EXPECT_EQ(Shown(entry.x + entry.width / 2, entry.y + entry.height / 2), 0x7C00);
}

}  // namespace
}  // namespace vh::testing
