#include "ui/controls/event_button.h"

#include "gfx/pixel_format.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/painter.h"
#include "ui_widgets/fake_text_renderer.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

class EventButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop.SetTextRenderer(&text);
    form.SetBounds({0, 0, 200, 200});
    form.SetColor(RGB555(5, 5, 5));
    // The button covers x 10 to 49 and y 10 to 29 on the screen, since the form sits at the
    // origin. The corner pixels and mouse points in the tests rely on this.
    form.AddChild(button, {10, 10, 40, 20});
    button.SetCaption("Close");
    button.handlers.click = [this] { ++clicks; };
    form.Show();
  }
  void Mouse(InputEvent::Type type, int x, int y, MouseButton b = MouseButton::kLeft) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = b;
    e.clicks = 1;
    desktop.Dispatch(e);
  }
  // The frame is stored row by row, kScreenWidth pixels to a row.
  uint16_t At(int x, int y) const { return desktop.frame()[y * kScreenWidth + x]; }

  testing::FakeTextRenderer text;
  Desktop desktop;
  Form form{desktop};
  TEventButton button;
  int clicks = 0;
};

TEST_F(EventButtonTest, FramesShowTheState) {
  struct Case {
    bool down;
    uint16_t top_left;
    uint16_t bottom_right;
  };
  for (const Case& c : {Case{false, kEdgeLight, kEdgeDark}, Case{true, kEdgeDark, kEdgeLight}}) {
    button.SetDown(c.down);
    desktop.Compose();
    EXPECT_EQ(At(10, 10), c.top_left);
    EXPECT_EQ(At(49, 29), c.bottom_right);
    EXPECT_EQ(At(11, 20), RGB555(5, 5, 5));  // no colour of its own inside the frame
  }
}

TEST_F(EventButtonTest, CaptionIsCentred) {
  desktop.Compose();
  ASSERT_EQ(text.drawn.size(), 1u);
  // The caption measures 30 by 12 here, so it starts at 10 + 5 = 15 across and 10 + 4 = 14 down.
  EXPECT_EQ(text.drawn[0].x, 10 + (40 - 30) / 2);
  EXPECT_EQ(text.drawn[0].y, 10 + (20 - 12) / 2);
}

TEST_F(EventButtonTest, LeftPressSinksAndReleaseOverItClicks) {
  Mouse(InputEvent::Type::kMouseDown, 20, 20);
  EXPECT_TRUE(button.Down());
  Mouse(InputEvent::Type::kMouseUp, 20, 20);
  EXPECT_FALSE(button.Down());
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventButtonTest, ReleaseOutsideLetsItUpWithoutClick) {
  Mouse(InputEvent::Type::kMouseDown, 20, 20);
  Mouse(InputEvent::Type::kMouseMove, 150, 150);
  // The button stays down while the pointer is away; the place of the release decides whether it
  // counts as a click.
  EXPECT_TRUE(button.Down());
  Mouse(InputEvent::Type::kMouseUp, 150, 150);
  EXPECT_FALSE(button.Down());
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventButtonTest, RightButtonChangesNothingInItsLook) {
  Mouse(InputEvent::Type::kMouseDown, 20, 20, MouseButton::kRight);
  EXPECT_FALSE(button.Down());
  Mouse(InputEvent::Type::kMouseUp, 20, 20, MouseButton::kRight);
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventButtonTest, DownStaysUntilTheNextMouseUpOrFalse) {
  button.SetDown(true);
  EXPECT_EQ(button.state(), TEventButton::kPressed);
  button.SetDown(false);
  EXPECT_EQ(button.state(), TEventButton::kUp);
  // This time no left press came first: the button was put down by code, and the release of the
  // right button alone lets it up.
  button.SetDown(true);
  Mouse(InputEvent::Type::kMouseDown, 20, 20, MouseButton::kRight);
  Mouse(InputEvent::Type::kMouseUp, 20, 20, MouseButton::kRight);
  EXPECT_FALSE(button.Down());
}

}  // namespace
}  // namespace vh
