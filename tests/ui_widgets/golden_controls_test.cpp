// Pictures of the toolkit's controls in their states, drawn with the game's bitmap fonts made
// from a pattern (golden_fonts.h), compared with the stored ones. Run with VH_UPDATE_GOLDEN=1 to
// rewrite them after an intended change.
#include "gfx/pixel_format.h"
#include "scene/golden_image.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/list_box.h"
#include "ui/toolkit/memo.h"
#include "ui/toolkit/painter.h"
#include "ui/toolkit/popup_menu.h"
#include "ui_widgets/desktop_driver.h"
#include "ui_widgets/golden_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

constexpr const char* kFolder = "tests/ui_widgets/golden";
// "간" and "한글" in code page 949.
const std::string kGan = "\xB0\xA3";
const std::string kHangul = "\xC7\xD1\xB1\xDB";

test::Picture Crop(const Desktop& desktop, const Rect& r) {
  test::Picture p{r.width, r.height, {}};
  for (int y = r.y; y < r.Bottom(); ++y) {
    const uint16_t* row = desktop.frame() + y * kScreenWidth;
    p.pixels.insert(p.pixels.end(), row + r.x, row + r.Right());
  }
  return p;
}

void ExpectGolden(const Desktop& desktop, const Rect& area, const std::string& name) {
  const test::GoldenCheck check =
      test::CheckGolden(Crop(desktop, area), test::GoldenPath(name + ".vhg", kFolder), name);
  if (check.outcome == test::GoldenCheck::Outcome::kRewritten) GTEST_SKIP() << check.message;
  EXPECT_EQ(check.outcome, test::GoldenCheck::Outcome::kMatches) << name << ": " << check.message;
}

// A form with a picture background holding two list boxes, two memos and a popup menu, each
// in a state worth seeing.
class GoldenControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop.SetTextRenderer(text.renderer.get());
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 340; ++x)
        background[static_cast<size_t>(y * 340 + x)] = RGB555(4 + x / 40, 6, 10 + y / 30);
    form.SetBounds({0, 0, 340, 300});
    form.SetBackground({background.data(), 340, 300, 340});

    // Plain rows, the second selected.
    form.AddChild(plain, {10, 10, 150, 70});
    plain.SetItemHeight(16);
    for (const char* s : {"alpha", "bravo", "charlie", "delta"}) plain.AddItem(s);
    plain.AddItem(kHangul);
    plain.SetItemIndex(1);

    // Chat-like rows drawn by the owner in their own colours, more than fit: the scroll bar.
    form.AddChild(chat, {170, 10, 150, 70});
    chat.SetItemHeight(16);
    chat.SetColor(0);
    chat.draw_item = [this](Painter& p, int index, const Rect& r, bool) {
      const uint32_t value = chat.ItemValue(index);
      p.FillRect(r, static_cast<uint16_t>(value >> 16));
      p.DrawText(r.x, r.y, chat.font(), chat.ItemText(index), static_cast<uint16_t>(value));
    };
    for (int i = 0; i < 8; ++i) {
      const uint32_t fore = RGB555(31, 31 - 3 * i, 8 + 2 * i);
      const uint32_t back = i % 3 == 0 ? RGB555(0, 0, 12) : 0;
      chat.AddItem("line " + std::to_string(i + 1), fore | back << 16);
    }
    chat.ScrollToLast();

    // An editable memo with the focus: wrapped text, the caret and a composition in place.
    form.AddChild(edit, {10, 100, 150, 70});
    edit.SetText("The quick brown fox jumps over the lazy dog");
    // A read-only memo with more lines than fit.
    form.AddChild(reader, {170, 100, 150, 70});
    reader.SetReadOnly(true);
    reader.SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix");

    menu.Add("PMUse", "Use", nullptr);
    menu.Add("PMDrop", "Drop", nullptr);
    menu.Add("PMSell", "Sell", nullptr).enabled = false;

    form.Show();
    ASSERT_TRUE(edit.SetFocus());
    input.Press(KeyCode::kEnd, kCtrl);
    input.Compose(kGan);
    desktop.Popup(menu, {20, 200});
    const Rect& r = desktop.popup_bounds();
    input.Move(r.x + 20, r.y + 2 + PopupMenu::kItemPadding + 16 + 6);  // over the second item
    desktop.Compose();
  }

  testing::GoldenText text;
  Desktop desktop;
  testing::DesktopDriver input{desktop};
  std::vector<uint16_t> background = std::vector<uint16_t>(340 * 300);
  Form form{desktop};
  ListBox plain{"plain"};
  ListBox chat{"chat"};
  Memo edit{"edit"};
  Memo reader{"reader"};
  PopupMenu menu{"menu"};
};

TEST_F(GoldenControlsTest, ListBoxes) {
  EXPECT_EQ(chat.top_index(), 4);
  ExpectGolden(desktop, {0, 0, 330, 90}, "list_box");
}

TEST_F(GoldenControlsTest, Memos) {
  EXPECT_EQ(edit.composition(), kGan);
  EXPECT_TRUE(reader.scroll_bar().visible());
  ExpectGolden(desktop, {0, 90, 330, 90}, "memo");
}

TEST_F(GoldenControlsTest, PopupMenu) {
  EXPECT_EQ(desktop.popup_highlight(), 1);
  ExpectGolden(desktop, {0, 190, 150, 90}, "popup_menu");
}

}  // namespace
}  // namespace vh
