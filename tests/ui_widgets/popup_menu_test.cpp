#include "ui/toolkit/popup_menu.h"
#include "gfx/pixel_format.h"

#include "ui/toolkit/control.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui_widgets/desktop_driver.h"
#include "ui_widgets/fake_text_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vh {
namespace {

using ::testing::ElementsAre;

// A slot at (10, 10) of 40 x 40 names a menu of three items; the fake text makes each item
// 12 + 6 pixels high, so item i lies at y = 2 + 18 i from the menu's top.
class PopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop.SetTextRenderer(&text);
    form.SetBounds({0, 0, 640, 480});
    form.AddChild(slot, {10, 10, 40, 40});
    form.AddChild(plain, {100, 10, 40, 40});
    menu.Add("PMUse", "Use", [this] { log.push_back("use"); });
    menu.Add("PMDrop", "Drop", [this] { log.push_back("drop"); });
    menu.Add("PMSell", "Sell", [this] { log.push_back("sell"); });
    slot.set_popup_menu(&menu);
    slot.handlers.mouse_down = [this](const MouseEvent& e) {
      if (e.button == MouseButton::kRight) log.push_back("slot right down");
    };
    slot.handlers.click = [this] { log.push_back("slot click"); };
    plain.handlers.mouse_down = [this](const MouseEvent&) { log.push_back("plain down"); };
    menu.on_popup = [this] { log.push_back("popup"); };
    form.Show();
  }
  Point ItemPoint(int index) const {
    const Rect& r = desktop.popup_bounds();
    return {r.x + 20, r.y + 2 + 18 * index + 9};
  }

  testing::FakeTextRenderer text;
  Desktop desktop;
  testing::DesktopDriver input{desktop};
  Form form{desktop};
  Control slot{"slot"};
  Control plain{"plain"};
  PopupMenu menu{"PopupMenu1"};
  std::vector<std::string> log;
};

TEST_F(PopupMenuTest, RightClickOpensTheMenuAndAClickOnAnItemRunsIt) {
  input.Click(20, 25, MouseButton::kRight);
  ASSERT_EQ(desktop.open_popup(), &menu);
  EXPECT_EQ(desktop.popup_bounds().x, 20);
  EXPECT_EQ(desktop.popup_bounds().y, 25);
  EXPECT_EQ(desktop.popup_bounds().height, 3 * 18 + 4);
  // The control's own right press came first: a panel notes the slot there.
  EXPECT_THAT(log, ElementsAre("slot right down", "popup"));
  log.clear();
  const Point drop = ItemPoint(1);
  input.Move(drop.x, drop.y);
  EXPECT_EQ(desktop.popup_highlight(), 1);
  input.Down(drop.x, drop.y);
  input.Up(drop.x, drop.y);
  EXPECT_EQ(desktop.open_popup(), nullptr);
  // The click went to the menu only, not to the slot below it.
  EXPECT_THAT(log, ElementsAre("drop"));
}

TEST_F(PopupMenuTest, KeysMoveTheHighlightEnterChoosesEscapeCloses) {
  menu.Find("PMDrop")->enabled = false;
  input.Click(20, 25, MouseButton::kRight);
  input.Press(KeyCode::kDown);
  EXPECT_EQ(desktop.popup_highlight(), 0);
  input.Press(KeyCode::kDown);  // over the disabled item
  EXPECT_EQ(desktop.popup_highlight(), 2);
  input.Press(KeyCode::kDown);  // wraps around
  EXPECT_EQ(desktop.popup_highlight(), 0);
  input.Press(KeyCode::kUp);
  input.Press(KeyCode::kEnter);
  EXPECT_EQ(desktop.open_popup(), nullptr);
  EXPECT_EQ(log.back(), "sell");

  input.Click(20, 25, MouseButton::kRight);
  const Point drop = ItemPoint(1);
  input.Click(drop.x, drop.y);  // a disabled item cannot be chosen
  EXPECT_EQ(desktop.open_popup(), &menu);
  input.Press(KeyCode::kEscape);
  EXPECT_EQ(desktop.open_popup(), nullptr);
  EXPECT_EQ(log.back(), "popup");
}

TEST_F(PopupMenuTest, PressOutsideClosesAndGoesNowhere) {
  input.Click(20, 25, MouseButton::kRight);
  log.clear();
  input.Click(110, 20);  // over the plain control
  EXPECT_EQ(desktop.open_popup(), nullptr);
  EXPECT_TRUE(log.empty());
  input.Click(110, 20);  // with the menu closed, the control gets its press again
  EXPECT_THAT(log, ElementsAre("plain down"));
  input.Click(110, 20, MouseButton::kRight);  // no menu named: nothing opens
  EXPECT_EQ(desktop.open_popup(), nullptr);
}

TEST_F(PopupMenuTest, MenuStaysOnTheScreenAndIsDrawnAboveEveryForm) {
  Form top(desktop);
  top.SetBounds({560, 400, 80, 80});
  top.SetColor(5);
  top.SetAlwaysOnTop(true);
  top.Show();
  desktop.Popup(menu, {630, 470});
  const Rect& r = desktop.popup_bounds();
  EXPECT_EQ(r.Right(), kScreenWidth);
  EXPECT_EQ(r.Bottom(), kScreenHeight);
  desktop.Compose();
  // Inside the menu, its colour over the always-on-top form; the frame's light top-left.
  EXPECT_NE(desktop.frame()[(r.y + 10) * kScreenWidth + r.x + 4], 5);
  EXPECT_EQ(desktop.frame()[r.y * kScreenWidth + r.x], RGB555(31, 31, 31));
  EXPECT_EQ(desktop.frame()[(r.y - 1) * kScreenWidth + r.x + 10], 5);
}

TEST_F(PopupMenuTest, DestroyedOpenMenuCloses) {
  auto temporary = std::make_unique<PopupMenu>();
  temporary->Add("a", "A", nullptr);
  desktop.Popup(*temporary, {10, 10});
  EXPECT_EQ(desktop.open_popup(), temporary.get());
  temporary.reset();
  EXPECT_EQ(desktop.open_popup(), nullptr);
  PopupMenu empty;
  desktop.Popup(empty, {10, 10});  // nothing to show: stays closed
  EXPECT_EQ(desktop.open_popup(), nullptr);
}

}  // namespace
}  // namespace vh
