#include "scene/menu_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/orv2_image_lib.h"
#include "platform/fake/fake_clock.h"
#include "protocol/wire_io.h"
#include "scene/menu_message.h"
#include "scene/scene_fixture.h"

namespace vh {
namespace {

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    hangul.Loaded(files, dialogs);
    for (int i = 0; i < 3; ++i)
      items.Add(test::Filled(10 + 2 * i, 10, static_cast<uint16_t>(0x0200 + i)));
    menu.SetItemLibrary(&items);
  }
  void Open(const test::MenuMessage& message = {}) { menu.Show(message.Record()); }
  // Dots the single-byte font left in a panel row from x = 20 on: one per character drawn.
  int DotsInRow(int32_t y) const {
    int n = 0;
    for (int32_t x = 20; x < 200; x += 8) n += menu.Panel().Pixel(x, y) == 0x03E0;
    return n;
  }

  MemoryFileSource files = test::FontFiles(test::SetMarkingHanFont(), test::DotEngFont());
  RecordingDialogs dialogs;
  THangul hangul;
  FakeClock clock{1000};
  TOrv2ImageLib items;
  TMenuClass menu{clock, hangul};
};

TEST_F(MenuTest, ShowReadsTheMessage) {
  test::MenuMessage message;
  message.MenuId = -5;
  message.IconCount = 20;  // more than the grid holds
  message.Icons[15] = 99;
  message.Title = std::string(40, 'T');  // longer than its field
  Open(message);
  EXPECT_TRUE(menu.Shown());
  EXPECT_EQ(menu.MenuId(), -5);
  EXPECT_EQ(menu.IconCount(), 16);
  EXPECT_EQ(menu.TitleColor(), 0x7FFF);
  EXPECT_EQ(menu.TextColor(), 0x03E0);
  EXPECT_EQ(menu.Duration(), 3000u);
  EXPECT_EQ(menu.StartTime(), 1000u);
  EXPECT_EQ(menu.Icons()[15], 99);
  EXPECT_EQ(menu.Title(), std::string(32, 'T'));
  EXPECT_EQ(menu.Lines(), (std::vector<std::string>{"one", "two", "three"}));
  // A short message reads as zeros and an empty description.
  menu.Show(Decode<MenuMessage>(std::vector<uint8_t>{62, 1}));
  EXPECT_EQ(menu.MenuId(), 1);
  EXPECT_EQ(menu.IconCount(), 0);
  EXPECT_TRUE(menu.Lines().empty());
  menu.Show(Decode<MenuMessage>(std::vector<uint8_t>{}));
  EXPECT_TRUE(menu.Shown());
}

// From a received message: its length decides where the description ends, and a length
// beyond the buffer reads only the buffer.
TEST_F(MenuTest, ShowsAReceivedMessage) {
  TComData message;
  const std::vector<uint8_t> bytes = test::MenuMessage{}.Bytes();
  std::copy(bytes.begin(), bytes.end(), message.Data.begin());
  message.Len = static_cast<int32_t>(bytes.size()) - 4;  // "three" loses its end
  menu.Show(Decode<MenuMessage>(message));
  EXPECT_TRUE(menu.Shown());
  EXPECT_EQ(menu.Lines(), (std::vector<std::string>{"one", "two", "t"}));
  menu.Hide();
  message.Len = 100000;
  menu.Show(Decode<MenuMessage>(message));
  EXPECT_TRUE(menu.Shown());
  EXPECT_EQ(menu.Lines(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(MenuLinesTest, DescriptionSplitsAtCommas) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A comma ends a line instead of separating two, so a trailing comma adds no empty line and a
  // lone comma gives exactly one.
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,b,", {"a", "b"}},
      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}},
      {"", {}},
      {",", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitMenuLines(c.text), c.lines) << c.text;
}

TEST_F(MenuTest, HoverAndHitFollowTheGrid) {
  Open();
  struct Case {
    int32_t x, y;
    int32_t selected;  // after Hover; -1: unchanged
    int32_t hit;
  };
  // Cells are 40 x 40 from (20, 70), four to a row: (145, 115) is column 3, row 1, position 7.
  // Hover accepts any position, while HitIcon wants one below the five icons shown. The far edges
  // x = 180 and y = 260 still count, so (180, 70) gives column 4 of row 0, which is position 4.
  const Case cases[] = {
      {25, 115, 4, 4},   {145, 115, 7, -1}, {20, 70, 0, 0},     {180, 70, 4, 4},
      {19, 100, -1, -1}, {25, 69, -1, -1},  {181, 100, -1, -1}, {25, 261, -1, -1},
      {25, 260, 16, -1}, {60, 235, 17, -1}, {100, 100, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    // The selection carries over from case to case, so the expected change is worked out against
    // the previous one.
    const int32_t before = menu.Selected();
    const bool changed = menu.Hover(c.x, c.y);
    EXPECT_EQ(menu.Selected(), c.selected < 0 ? before : c.selected);
    EXPECT_EQ(changed, c.selected >= 0 && c.selected != before);
    EXPECT_EQ(menu.HitIcon(c.x, c.y), c.hit);
  }
  menu.Hover(25, 115);
  EXPECT_FALSE(menu.Hover(26, 116));  // the same cell again
  menu.Hide();
  EXPECT_FALSE(menu.Hover(145, 115));
  EXPECT_EQ(menu.HitIcon(25, 115), -1);
}

TEST_F(MenuTest, ContainsThePanelWithItsEdges) {
  EXPECT_FALSE(menu.Contains(10, 10));  // not shown
  Open();
  // Both far edges belong to the panel, hence 200 and 250 are in and 201 and 251 are out.
  EXPECT_TRUE(menu.Contains(200, 250));
  EXPECT_TRUE(menu.Contains(0, 0));
  EXPECT_FALSE(menu.Contains(201, 0));
  EXPECT_FALSE(menu.Contains(0, 251));
  EXPECT_FALSE(menu.Contains(-1, 5));
}

// The core reaches the menu only through its OverlayMenu face: every pointer test answers
// there as the menu does, none falls back to the face's defaults.
TEST_F(MenuTest, TheCoresFaceAnswersThePointerTests) {
  OverlayMenu& overlay = menu;
  EXPECT_FALSE(overlay.Contains(10, 10));
  menu.Show(Decode<MenuMessage>(std::vector<uint8_t>{62, 9}));
  EXPECT_EQ(overlay.PanelX(), 150);
  EXPECT_EQ(overlay.PanelY(), 25);
  EXPECT_TRUE(overlay.Contains(200, 250));
  EXPECT_FALSE(overlay.Contains(201, 0));
  Open();
  EXPECT_TRUE(overlay.Hover(25, 115));
  EXPECT_EQ(overlay.HitIcon(25, 115), 4);
  EXPECT_EQ(overlay.Selected(), 4);
  EXPECT_EQ(overlay.MenuId(), 7);
  EXPECT_EQ(overlay.Title(), "Shop");
}

TEST_F(MenuTest, ClosesOnTheFirstRenderPastItsTime) {
  Open();
  // Exactly 3000 after opening is still in time; only more than the duration closes the menu.
  clock.Set(1000 + 3000);
  menu.Render();
  EXPECT_TRUE(menu.Shown());
  clock.Set(1000 + 3001);
  menu.Render();
  EXPECT_FALSE(menu.Shown());
  clock.Set(0xFFFFFF00u);  // across the counter's wrap
  Open();
  // The clock now reads 0x100, less than the start time, yet the unsigned difference is 0x200 =
  // 512, well under 3000.
  clock.Advance(0x200);
  menu.Render();
  EXPECT_TRUE(menu.Shown());
}

TEST_F(MenuTest, DescriptionRowsOfTheSelectedLine) {
  struct Case {
    size_t length;
    int row1, row2;
  };
  // A row holds 20 characters, so 19 and 20 stay on the first row and 25 splits into 20 and 5. The
  // second row lies 16 pixels lower.
  const Case cases[] = {{5, 5, 0}, {19, 19, 0}, {20, 20, 0}, {25, 20, 5}};
  for (const Case& c : cases) {
    test::MenuMessage message;
    message.Description = "x," + std::string(c.length, 'd');
    Open(message);
    menu.Hover(60, 75);  // position 1: the second line
    menu.Render();
    EXPECT_EQ(DotsInRow(36), c.row1) << c.length;
    EXPECT_EQ(DotsInRow(52), c.row2) << c.length;
  }
  test::MenuMessage message;
  message.Description = "";
  // Without any line there is nothing to show, whatever position is selected, and Render has to
  // cope with that.
  Open(message);
  menu.Render();
  EXPECT_EQ(DotsInRow(36), 0);
}

TEST_F(MenuTest, RenderDrawsBorderTitleAndIconCells) {
  test::MenuMessage message;
  message.IconCount = 4;
  message.Icons = {1, 7, 0, 2};  // 7 is beyond the library: picture 0
  Open(message);
  menu.Hover(100, 75);  // selects position 2
  menu.Render();
  const TOrv2Image& panel = menu.Panel();
  EXPECT_EQ(panel.Pixel(0, 0), RGB555(0, 0, 31));
  EXPECT_EQ(panel.Pixel(199, 100), RGB555(0, 0, 31));
  EXPECT_EQ(panel.Pixel(199, 249), kPanelKey);  // the border leaves this corner
  EXPECT_EQ(panel.Pixel(50, 50), kPanelKey);
  // Title "Shop": 4 bytes centred at x = 100 - 16.
  EXPECT_EQ(panel.Pixel(84, 16), 0x7FFF);
  // The fourth character, at 84 + 3 * 8.
  EXPECT_EQ(panel.Pixel(108, 16), 0x7FFF);
  // Cell 0 holds picture 1 (12 x 10, cell 40 x 40): centred at (14..25, 15..24) in the cell.
  EXPECT_EQ(panel.Pixel(20 + 14, 70 + 15), 0x0201);
  EXPECT_EQ(panel.Pixel(20 + 13, 70 + 15), kPanelKey);  // cell pixels 0 leave the key colour
  EXPECT_EQ(panel.Pixel(60 + 15, 70 + 15), 0x0200);     // cell 1: picture 0 (10 x 10 at 15)
  // The selected cell 2 is framed in the text colour.
  EXPECT_EQ(panel.Pixel(100, 70), 0x03E0);
  // The last row of the cell: the frame runs from y = 70 to 109, inside the 40 pixels.
  EXPECT_EQ(panel.Pixel(100, 109), 0x03E0);
  EXPECT_EQ(panel.Pixel(60, 70), kPanelKey);
  EXPECT_EQ(panel.Pixel(140 + 14, 70 + 15), 0x0202);
}

TEST_F(MenuTest, TheSceneLaysTheMenuOverTheView) {
  test::SceneRig rig;
  TMenuClass scene_menu(clock, rig.hangul);
  rig.scene.SetMenu(&scene_menu);
  scene_menu.Show(test::MenuMessage{}.Record());
  auto ground = test::Filled(640, 360, 0x2222);
  rig.scene.BeginFrame();
  rig.scene.DrawSprite(0, 0, ground.get(), false, 0);
  rig.scene.FinishFrame();
  const TOrv2Image& back = rig.scene.BackBuffer();
  EXPECT_EQ(back.Pixel(150, 25), RGB555(0, 0, 31));
  EXPECT_EQ(back.Pixel(200, 60), 2);  // key pixels show the view through table 2
  EXPECT_EQ(back.Pixel(149, 60), 0x2222);
  clock.Advance(3001);
  rig.scene.BeginFrame();
  rig.scene.DrawSprite(0, 0, ground.get(), false, 0);
  rig.scene.FinishFrame();
  EXPECT_FALSE(scene_menu.Shown());
  EXPECT_EQ(back.Pixel(200, 60), 0x2222);
}

}  // namespace
}  // namespace vh
