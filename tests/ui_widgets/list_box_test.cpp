#include "ui/toolkit/list_box.h"

#include "ui/toolkit/desktop.h"
#include "ui/toolkit/edit.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/painter.h"
#include "ui_widgets/desktop_driver.h"
#include "ui_widgets/fake_text_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

using ::testing::ElementsAre;

// Ten items "item0".."item9" in a list at (10, 10) of 100 x 52: rows of 13 pixels, four in view,
// so the scroll bar shows.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop.SetTextRenderer(&text);
    form.SetBounds({0, 0, 300, 200});
    form.AddChild(list, {10, 10, 100, 52});
    form.AddChild(other, {10, 150, 50, 20});
    list.SetItemHeight(13);
    for (uint32_t i = 0; i < 10; ++i) list.AddItem("item" + std::to_string(i), 100 + i);
    list.on_change = [this] { changes.push_back(list.item_index()); };
    form.Show();
  }
  // The row's middle on the screen.
  void ClickRow(int row) { input.Click(30, 10 + row * 13 + 6); }

  testing::FakeTextRenderer text;
  Desktop desktop;
  testing::DesktopDriver input{desktop};
  Form form{desktop};
  ListBox list{"list"};
  Edit other{"other"};
  std::vector<int> changes;
};

TEST_F(ListBoxTest, ClickSelectsAndKeysMoveTheSelectionIntoView) {
  ClickRow(2);
  EXPECT_EQ(list.item_index(), 2);
  EXPECT_TRUE(list.HasFocus());
  EXPECT_EQ(list.ItemValue(2), 102u);
  struct Step {
    KeyCode key;
    int index;
    int top;
  };
  const Step steps[] = {
      {KeyCode::kDown, 3, 0},     {KeyCode::kDown, 4, 1},     {KeyCode::kEnd, 9, 6},
      {KeyCode::kDown, 9, 6},     {KeyCode::kHome, 0, 0},     {KeyCode::kUp, 0, 0},
      {KeyCode::kPageDown, 3, 0}, {KeyCode::kPageDown, 6, 3}, {KeyCode::kPageDown, 9, 6},
      {KeyCode::kPageUp, 6, 6},   {KeyCode::kPageUp, 3, 3},   {KeyCode::kUp, 2, 2},
  };
  for (const Step& step : steps) {
    input.Press(step.key);
    EXPECT_EQ(list.item_index(), step.index) << "key " << KeyNumber(step.key);
    EXPECT_EQ(list.top_index(), step.top) << "key " << KeyNumber(step.key);
  }
  // A change is reported once per real change: End at the end and Up at the top report none.
  EXPECT_THAT(changes, ElementsAre(2, 3, 4, 9, 0, 3, 6, 9, 6, 3, 2));
}

TEST_F(ListBoxTest, WheelAndScrollBarMoveTheViewNotTheSelection) {
  ClickRow(0);
  ASSERT_TRUE(list.scroll_bar().visible());
  input.Wheel(30, 20, -1);  // toward the user: down three rows
  EXPECT_EQ(list.top_index(), 3);
  input.Wheel(30, 20, -1);
  EXPECT_EQ(list.top_index(), 6);  // no further than the last page
  input.Wheel(30, 20, 1);
  EXPECT_EQ(list.top_index(), 3);
  EXPECT_EQ(list.item_index(), 0);

  const Rect bar = list.scroll_bar().ScreenRect();
  input.Click(bar.x + 8, bar.y + 3);  // the up arrow
  EXPECT_EQ(list.top_index(), 2);
  input.Click(bar.x + 8, bar.Bottom() - 3);  // the down arrow
  EXPECT_EQ(list.top_index(), 3);
  // The thumb dragged to the bottom of the track shows the last page, to the top the first.
  const Rect thumb = list.scroll_bar().ThumbRect().Translated(bar.x, bar.y);
  input.Move(thumb.x + 4, thumb.y + 2);
  input.Down(thumb.x + 4, thumb.y + 2);
  input.Move(thumb.x + 4, bar.Bottom() + 40);  // far below: the capture keeps the drag
  EXPECT_EQ(list.top_index(), 6);
  input.Move(thumb.x + 4, bar.y - 40);
  EXPECT_EQ(list.top_index(), 0);
  input.Up(thumb.x + 4, bar.y - 40);
  EXPECT_EQ(list.item_index(), 0);
  EXPECT_TRUE(changes.size() == 1u);
}

TEST_F(ListBoxTest, ScrollToLastShowsTheLastItemWithNothingSelected) {
  ClickRow(1);
  list.ScrollToLast();
  EXPECT_EQ(list.item_index(), -1);
  EXPECT_EQ(list.top_index(), 6);
  list.DeleteItem(0);
  list.DeleteItem(0);
  list.DeleteItem(0);
  list.DeleteItem(0);
  list.DeleteItem(0);
  list.DeleteItem(0);
  // Four items left: they all fit, the bar goes and the view is back at the top.
  EXPECT_EQ(list.count(), 4);
  EXPECT_FALSE(list.scroll_bar().visible());
  EXPECT_EQ(list.top_index(), 0);
  EXPECT_EQ(list.ItemText(0), "item6");
  EXPECT_EQ(list.ItemValue(3), 109u);
  EXPECT_EQ(list.ItemText(7), "");
}

TEST_F(ListBoxTest, SelectionFollowsItsItemWhenEarlierOnesGo) {
  ClickRow(3);
  list.DeleteItem(0);
  EXPECT_EQ(list.item_index(), 2);
  list.DeleteItem(2);
  EXPECT_EQ(list.item_index(), -1);
  list.Clear();
  EXPECT_EQ(list.count(), 0);
  input.Press(KeyCode::kDown);  // an empty list takes keys quietly
  EXPECT_EQ(list.item_index(), -1);
}

TEST_F(ListBoxTest, OwnerDrawPaintsEachVisibleRowInItsRectangle) {
  std::vector<std::string> calls;
  list.draw_item = [&](Painter& p, int index, const Rect& r, bool selected) {
    calls.push_back(std::to_string(index) + "@" + std::to_string(r.y) + "x" +
                    std::to_string(r.width) + (selected ? "*" : ""));
    p.FillRect(r, static_cast<uint16_t>(100 + index));
  };
  ClickRow(1);
  input.Wheel(30, 20, -1);
  calls.clear();
  desktop.Compose();
  // Rows 3 to 6 in view; the width stops at the scroll bar.
  EXPECT_THAT(calls, ElementsAre("3@0x84", "4@13x84", "5@26x84", "6@39x84"));
  EXPECT_EQ(desktop.frame()[(10 + 13) * kScreenWidth + 20], 104);
  EXPECT_EQ(desktop.frame()[(10 + 51) * kScreenWidth + 20], 106);
  EXPECT_EQ(desktop.frame()[(10 + 52) * kScreenWidth + 20], 0);  // below the list: the form
  EXPECT_TRUE(text.drawn.empty());                               // the default text is not drawn
}

TEST_F(ListBoxTest, FocusHandlerCanHandTheFocusOnWhileTheClickStillSelects) {
  list.handlers.focus = [this] { other.SetFocus(); };
  ClickRow(2);
  EXPECT_EQ(desktop.focused(), &other);
  EXPECT_EQ(list.item_index(), 2);
}

}  // namespace
}  // namespace vh
