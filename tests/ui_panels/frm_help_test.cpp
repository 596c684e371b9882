#include "ui/panels/frm_help.h"
#include "gfx/pixel_format.h"

#include "board_fixture.h"
#include "gfx/surface16.h"
#include "platform/input_event.h"

#include <memory>

namespace vh::testing {
namespace {

class HelpTest : public BoardPanelTest {
 protected:
  // The new panel is built before the assignment destroys the old one, so both exist for a moment.
  void Make() { panel = std::make_unique<TFrmHelp>(Context()); }
  void SetUp() override {
    const std::string text = "Keys\r\nF1 help\r\nF5 chat\r\n";
    files.Put("help.txt", Bytes(text.begin(), text.end()));
    Make();
  }
  using Bytes = std::vector<uint8_t>;

  std::unique_ptr<TFrmHelp> panel;
};

TEST_F(HelpTest, HelpTextIsReadOnceIntoItsList) {
  // The line break that ends the text does not add a fourth, empty item.
  ASSERT_EQ(panel->ListBoxHelp.count(), 3);
  EXPECT_EQ(panel->ListBoxHelp.ItemText(1), "F1 help");
  files.Remove("help.txt");
  Make();
  ASSERT_EQ(panel->ListBoxHelp.count(), 1);
  EXPECT_NE(panel->ListBoxHelp.ItemText(0).find("Help.txt"), std::string::npos);
}

TEST_F(HelpTest, HistoryKeepsTheLast200Lines) {
  for (int i = 1; i <= 201; ++i) panel->AddHistoryLine("line " + std::to_string(i), 1, 2);
  ASSERT_EQ(panel->ListBoxChat.count(), 200);
  EXPECT_EQ(panel->ListBoxChat.ItemText(0), "line 2");
  EXPECT_EQ(panel->ListBoxChat.ItemText(199), "line 201");
  // Both colours are packed into one value: text in the low 16 bits, band in the high 16, so 1 and
  // 2 give 0x00020001.
  EXPECT_EQ(panel->ListBoxChat.ItemValue(0), 1u | 2u << 16);
  const auto lines = panel->HistoryLines();
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines.front(), "line 2");
}

TEST_F(HelpTest, TogglesShowOnePageAndHideWhateverIsShown) {
  panel->ToggleHelp();
  EXPECT_TRUE(panel->Visible());
  EXPECT_TRUE(panel->ListBoxHelp.visible());
  EXPECT_FALSE(panel->ListBoxChat.visible());
  EXPECT_TRUE(panel->ListBoxHelp.HasFocus());
  panel->ToggleChatHistory();  // F5 on the help page hides the panel
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(host.hidden, 1);

  for (int i = 0; i < 40; ++i) panel->AddHistoryLine("chat", 0, 0);
  panel->ToggleChatHistory();
  EXPECT_TRUE(panel->ListBoxChat.visible());
  EXPECT_FALSE(panel->ListBoxHelp.visible());
  EXPECT_TRUE(panel->ListBoxChat.HasFocus());
  EXPECT_EQ(panel->ListBoxChat.item_index(), -1);
  // The first visible row plus the number of rows reaches 40, so the list opens scrolled to its
  // newest line.
  EXPECT_EQ(panel->ListBoxChat.top_index() + panel->ListBoxChat.VisibleRows(), 40);
}

TEST_F(HelpTest, EscapeF1AndF5HideThePanel) {
  for (KeyCode key : {KeyCode::kEscape, KeyCode::kF1, KeyCode::kF5}) {
    panel->ToggleHelp();
    ASSERT_TRUE(panel->Visible());
    driver.Press(key);
    EXPECT_FALSE(panel->Visible()) << KeyNumber(key);
  }
  panel->ToggleChatHistory();
  driver.Click(443 + 30, 328 + 9);  // BtnClose
  EXPECT_FALSE(panel->Visible());
}

TEST_F(HelpTest, HistoryLinesAreDrawnInTheirColours) {
  panel->AddHistoryLine("", RGB555(31, 31, 31), 0);
  panel->AddHistoryLine("", 0, RGB555(0, 0, 31));
  panel->ToggleChatHistory();
  desktop.Compose();
  const ConstSurface16 frame{desktop.frame(), kScreenWidth, kScreenHeight, kScreenWidth};
  // The list starts at y 23 with rows 13 high; the empty texts leave no glyph over the sampled
  // pixel.
  EXPECT_EQ(frame.Row(23 + 2)[100], 0);                      // black band
  EXPECT_EQ(frame.Row(23 + 13 + 2)[100], RGB555(0, 0, 31));  // blue band (8-bit 248)
}

}  // namespace
}  // namespace vh::testing
