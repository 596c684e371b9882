#include "recording_control.h"
#include "ui/toolkit/desktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vh {
namespace {

using test::RecordingControl;
using test::RecordingForm;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

InputEvent KeyDown(KeyCode key, uint8_t shift = 0) {
  InputEvent e;
  e.type = InputEvent::Type::kKeyDown;
  e.key = key;
  e.shift = shift;
  return e;
}

InputEvent KeyUp(KeyCode key) {
  InputEvent e = KeyDown(key);
  e.type = InputEvent::Type::kKeyUp;
  return e;
}

InputEvent Text(std::string text) {
  InputEvent e;
  e.type = InputEvent::Type::kText;
  e.text = std::move(text);
  return e;
}

// A form with two focusable edits and a plain label.
class FocusKeysTest : public ::testing::Test {
 protected:
  FocusKeysTest() {
    form.SetBounds({0, 0, 200, 100});
    for (RecordingControl* c : {&edit1, &edit2}) c->set_focusable(true);
    form.AddChild(edit1, {0, 0, 50, 20});
    form.AddChild(edit2, {0, 30, 50, 20});
    form.AddChild(label, {0, 60, 50, 20});
    other.SetBounds({300, 0, 100, 100});
    other_edit.set_focusable(true);
    other.AddChild(other_edit, {0, 0, 50, 20});
  }

  std::vector<std::string> log;
  Desktop desktop;
  RecordingForm form{log, desktop, "form"};
  RecordingControl edit1{log, "edit1"};
  RecordingControl edit2{log, "edit2"};
  RecordingControl label{log, "label"};
  RecordingForm other{log, desktop, "other"};
  RecordingControl other_edit{log, "other_edit"};
};

TEST_F(FocusKeysTest, KeyPreviewSeesKeysFirstAndMaySwallowThem) {
  form.Show();
  ASSERT_TRUE(edit1.SetFocus());
  form.set_key_preview(true);
  form.handlers.key_down = [](KeyEvent& e) { e.handled = e.key == KeyCode::kA; };
  log.clear();
  desktop.Dispatch(KeyDown(KeyCode::kA));
  desktop.Dispatch(KeyDown(KeyCode::kB));
  desktop.Dispatch(KeyUp(KeyCode::kB));
  EXPECT_THAT(log, ElementsAre("form.keydown 65", "form.keydown 66", "edit1.keydown 66",
                               "form.keyup 66", "edit1.keyup 66"));

  log.clear();
  form.set_key_preview(false);
  desktop.Dispatch(KeyDown(KeyCode::kA));
  EXPECT_THAT(log, ElementsAre("edit1.keydown 65"));
}

TEST_F(FocusKeysTest, KeysGoToTheFormWhenNothingInItHasTheFocus) {
  form.Show();
  log.clear();
  desktop.Dispatch(KeyDown(KeyCode::kA));
  form.set_key_preview(true);  // the form is then asked once, not twice
  desktop.Dispatch(KeyDown(KeyCode::kB));
  EXPECT_THAT(log, ElementsAre("form.keydown 65", "form.keydown 66"));
}

TEST_F(FocusKeysTest, KeyTargetIsChosenBeforeThePreviewMovesTheFocus) {
  form.Show();
  edit1.SetFocus();
  form.set_key_preview(true);
  form.handlers.key_down = [this](KeyEvent&) { edit2.SetFocus(); };
  log.clear();
  desktop.Dispatch(KeyDown(KeyCode::kC));
  EXPECT_THAT(log, ElementsAre("form.keydown 67", "edit1.blur", "edit2.focus", "edit1.keydown 67"));
}

TEST_F(FocusKeysTest, ControlKeysAndTypedTextBecomeKeyPresses) {
  form.Show();
  edit1.SetFocus();
  form.set_key_preview(true);
  form.handlers.key_press = [](KeyPressEvent& e) { e.handled = e.ch == 'b' || e.ch == 27; };
  edit1.handlers.key_down = [](KeyEvent& e) { e.handled = e.key == KeyCode::kTab; };
  log.clear();
  desktop.Dispatch(KeyDown(KeyCode::kEnter));
  desktop.Dispatch(KeyDown(KeyCode::kEscape));  // swallowed by the preview
  desktop.Dispatch(KeyDown(KeyCode::kTab));     // handled as a key: no character
  desktop.Dispatch(KeyDown(KeyCode::kQ));       // letters come as text, not from the key
  EXPECT_THAT(log,
              ElementsAre("form.keydown 13", "edit1.keydown 13", "form.press 13", "edit1.press 13",
                          "form.keydown 27", "edit1.keydown 27", "form.press 27", "form.keydown 9",
                          "edit1.keydown 9", "form.keydown 81", "edit1.keydown 81"));

  // "a", a two-byte character whose second byte looks like 'A', then the swallowed "b".
  log.clear();
  desktop.Dispatch(
      Text("a\xB0\x41"
           "b"));
  EXPECT_THAT(log, ElementsAre("form.press 97", "edit1.press 97", "edit1.text a",
                               "edit1.text \xB0\x41", "form.press 98"));
  log.clear();
  desktop.Dispatch(Text("\xB0"));  // a lone lead byte is dropped
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(FocusKeysTest, TextFollowsAFocusMovedByAKeyPress) {
  form.Show();
  edit1.SetFocus();
  edit1.handlers.key_press = [this](KeyPressEvent&) { edit2.SetFocus(); };
  log.clear();
  desktop.Dispatch(Text("xy"));
  // 'x' was typed to edit1; 'y' arrives after the focus moved.
  EXPECT_THAT(log, ElementsAre("edit1.press 120", "edit1.blur", "edit2.focus", "edit1.text x",
                               "edit2.press 121", "edit2.text y"));
}

// A key that a handler took was a command: its character, which the platform sends right
// after the key down, is typed nowhere; a key nobody took types its character, also into a
// control that its handler gave the focus to.
TEST_F(FocusKeysTest, TextOfAKeyAHandlerTookIsDropped) {
  form.Show();
  edit1.SetFocus();
  edit1.handlers.key_down = [this](KeyEvent& e) {
    edit2.SetFocus();
    e.handled = e.key == KeyCode::kApostrophe;
  };
  log.clear();
  desktop.Dispatch(KeyDown(KeyCode::kApostrophe));
  desktop.Dispatch(Text("'"));
  desktop.Dispatch(KeyUp(KeyCode::kApostrophe));
  desktop.Dispatch(
      Text("x"
           "\xB0\xA3"));  // later text, and two-byte text, is kept
  EXPECT_THAT(log, ElementsAre("edit1.keydown 222", "edit1.blur", "edit2.focus", "edit2.keyup 222",
                               "edit2.press 120", "edit2.text x", "edit2.text \xB0\xA3"));
  edit1.SetFocus();
  log.clear();
  desktop.Dispatch(KeyDown(KeyCode::kK));
  desktop.Dispatch(Text("k"));
  EXPECT_THAT(log, ElementsAre("edit1.keydown 75", "edit1.blur", "edit2.focus", "edit2.press 107",
                               "edit2.text k"));
}

TEST_F(FocusKeysTest, FocusNeedsAFocusableShowingEnabledControl) {
  EXPECT_FALSE(label.SetFocus());  // not focusable
  EXPECT_FALSE(edit1.SetFocus());  // form hidden: remembered only
  EXPECT_EQ(form.focused_control(), &edit1);
  log.clear();
  form.Show();
  EXPECT_THAT(log, ElementsAre("form.show", "edit1.focus"));
  EXPECT_TRUE(edit1.HasFocus());

  edit2.SetEnabled(false);
  EXPECT_FALSE(edit2.SetFocus());
  edit2.SetEnabled(true);
  log.clear();
  edit1.SetVisible(false);  // a hidden control loses the focus
  EXPECT_THAT(log, ElementsAre("edit1.hide", "edit1.blur"));
  EXPECT_EQ(desktop.focused(), nullptr);
  edit1.SetVisible(true);
  EXPECT_EQ(desktop.focused(), nullptr);  // and does not take it back by itself
}

TEST_F(FocusKeysTest, HidingTheActiveFormActivatesAnother) {
  form.Show();
  edit1.SetFocus();
  other.Show();
  EXPECT_TRUE(other.active());
  EXPECT_EQ(desktop.focused(), nullptr);
  other_edit.SetFocus();
  log.clear();
  other.Hide();
  EXPECT_THAT(log, ElementsAre("other.hide", "other_edit.blur", "edit1.focus"));
  EXPECT_TRUE(form.active());
  log.clear();
  desktop.Dispatch(KeyDown(KeyCode::kZ));
  EXPECT_THAT(log, ElementsAre("edit1.keydown 90"));

  // A hide handler that hands the focus on explicitly wins over the automatic choice.
  other.Show();
  other_edit.SetFocus();
  other.handlers.hide = [this] { edit2.SetFocus(); };
  log.clear();
  other.Hide();
  EXPECT_THAT(log, ElementsAre("other.hide", "other_edit.blur", "edit2.focus"));
}

TEST_F(FocusKeysTest, DestroyedFocusedControlIsForgotten) {
  form.Show();
  {
    RecordingControl temp(log, "temp");
    temp.set_focusable(true);
    form.AddChild(temp, {100, 0, 10, 10});
    temp.SetFocus();
    EXPECT_EQ(desktop.focused(), &temp);
  }
  EXPECT_EQ(desktop.focused(), nullptr);
  EXPECT_EQ(form.focused_control(), nullptr);
  log.clear();
  desktop.Dispatch(KeyDown(KeyCode::kA));
  EXPECT_THAT(log, ElementsAre("form.keydown 65"));
}

TEST_F(FocusKeysTest, TextInputFollowsTheFocusedControl) {
  form.Show();
  edit1.set_wants_text_input(true);
  edit2.SetFocus();
  EXPECT_FALSE(desktop.TextInputWanted());
  edit1.SetFocus();
  EXPECT_TRUE(desktop.TextInputWanted());
}

}  // namespace
}  // namespace vh
