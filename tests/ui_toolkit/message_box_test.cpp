#include "ui/toolkit/message_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recording_control.h"
#include "ui/toolkit/desktop.h"
#include "ui_widgets/fake_text_renderer.h"

namespace vh {
namespace {

using test::RecordingControl;
using test::RecordingForm;
using ::testing::Contains;
using ::testing::IsEmpty;

InputEvent Key(KeyCode key, InputEvent::Type type = InputEvent::Type::kKeyDown) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

InputEvent Mouse(InputEvent::Type type, Point at) {
  InputEvent e;
  e.type = type;
  e.x = at.x;
  e.y = at.y;
  e.button = MouseButton::kLeft;
  return e;
}

// A full-screen panel with an edit under the boxes.
class MessageBoxTest : public ::testing::Test {
 protected:
  MessageBoxTest() {
    desktop.SetTextRenderer(&font);
    panel.SetBounds({0, 0, 640, 480});
    edit.set_focusable(true);
    panel.AddChild(edit, {10, 10, 100, 20});
    panel.Show();
    edit.SetFocus();
  }
  void Click(Point screen) {
    desktop.Dispatch(Mouse(InputEvent::Type::kMouseDown, screen));
    desktop.Dispatch(Mouse(InputEvent::Type::kMouseUp, screen));
  }
  // The button's bounds are relative to the box, so the box's origin is added to get a screen
  // point. A box at x 200 with a button at x 80 that is 60 wide gives 200 + 80 + 30 = 310.
  Point OkCentre() {
    const Rect& ok = boxes.form().button_bounds();
    const Rect& box = boxes.form().bounds();
    return {box.x + ok.x + ok.width / 2, box.y + ok.y + ok.height / 2};
  }
  void ClearLog() { log.clear(); }

  testing::FakeTextRenderer font;
  std::vector<std::string> log;
  Desktop desktop;
  RecordingForm panel{log, desktop, "panel"};
  RecordingControl edit{log, "edit"};
  MessageBoxes boxes{desktop};
};

TEST_F(MessageBoxTest, ABoxIsCentredDrawnOnTopAndTakesAllInput) {
  boxes.MessageBox("Varnholt", "Connect Fail!!!");
  ASSERT_TRUE(boxes.Showing());
  EXPECT_EQ(desktop.modal(), &boxes.form());
  const Rect box = boxes.form().bounds();
  EXPECT_EQ(box.x, (640 - box.width) / 2);
  EXPECT_EQ(box.y, (480 - box.height) / 2);
  EXPECT_GE(box.width, MessageBoxForm::kMinWidth);

  desktop.Compose();
  EXPECT_EQ(font.AllText(), "VarnholtConnect Fail!!!OK");
  // The box covers what is under it.
  EXPECT_NE(desktop.frame()[(box.y + box.height / 2) * 640 + box.x + 2], 0);

  ClearLog();
  desktop.Dispatch(Key(KeyCode::kA));
  Click({15, 15});  // the edit, outside the box
  EXPECT_THAT(log, IsEmpty());
  EXPECT_TRUE(boxes.Showing());
}

TEST_F(MessageBoxTest, EnterEscapeOrAClickOnOkCloseItAndTheKeysGoBack) {
  struct Case {
    const char* how;
    std::function<void(MessageBoxTest&)> close;
  };
  const Case cases[] = {
      {"enter", [this](MessageBoxTest&) { desktop.Dispatch(Key(KeyCode::kEnter)); }},
      {"escape", [this](MessageBoxTest&) { desktop.Dispatch(Key(KeyCode::kEscape)); }},
      {"click", [this](MessageBoxTest&) { Click(OkCentre()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    boxes.MessageBox("Varnholt", "text");
    // A click on the box beside the button does nothing.
    Click({boxes.form().bounds().x + 3, boxes.form().bounds().y + 30});
    ASSERT_TRUE(boxes.Showing());
    c.close(*this);
    EXPECT_FALSE(boxes.Showing());
    EXPECT_EQ(desktop.modal(), nullptr);
    EXPECT_EQ(desktop.active_form(), &panel);
    EXPECT_EQ(desktop.focused(), &edit);
    ClearLog();
    desktop.Dispatch(Key(KeyCode::kA));
    EXPECT_THAT(log, Contains("edit.keydown 65"));
  }
}

TEST_F(MessageBoxTest, BoxesWaitTheirTurnAndAFormShownMeanwhileGetsTheKeysAfter) {
  RecordingForm later{log, desktop, "later"};
  later.SetBounds({0, 0, 100, 100});
  boxes.SetHeld(true);
  boxes.MessageBox("Varnholt", "first");
  boxes.MessageBox("Varnholt", "second");
  EXPECT_FALSE(boxes.Showing());  // held while the program starts
  boxes.SetHeld(false);
  ASSERT_TRUE(boxes.Showing());
  EXPECT_EQ(boxes.form().text(), "first");
  EXPECT_EQ(boxes.waiting(), 1u);

  later.Show();  // a panel the network brings up while the box is open
  EXPECT_EQ(desktop.active_form(), &boxes.form());
  desktop.Dispatch(Key(KeyCode::kEnter));
  EXPECT_EQ(boxes.form().text(), "second");
  EXPECT_EQ(desktop.active_form(), &boxes.form());
  desktop.Dispatch(Key(KeyCode::kEnter));
  EXPECT_FALSE(boxes.Showing());
  EXPECT_EQ(desktop.active_form(), &later);
}

TEST_F(MessageBoxTest, LongTextIsWrappedWithinTheScreenAndAFloodIsCapped) {
  // There is no space in these 2000 characters, so wrapping has to break inside the word to stay
  // within the screen.
  const std::string text(2000, 'x');
  boxes.MessageBox("Varnholt", "short\r\n" + text);
  const Rect box = boxes.form().bounds();
  EXPECT_LE(box.width, 640);
  EXPECT_LE(box.height, 480);
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  desktop.Compose();  // nothing is drawn outside the box, nothing past its rows
  // No box closes during this loop, so each new one has to wait, and those beyond kMaxWaiting are
  // dropped.
  for (int i = 0; i < 100; ++i) boxes.MessageBox("Varnholt", "again");
  EXPECT_EQ(boxes.waiting(), MessageBoxes::kMaxWaiting);
  // Empties the queue as well; otherwise closing the open box would bring up the next.
  boxes.CloseAll();
  EXPECT_FALSE(boxes.Showing());
  EXPECT_EQ(boxes.waiting(), 0u);
}

}  // namespace
}  // namespace vh
