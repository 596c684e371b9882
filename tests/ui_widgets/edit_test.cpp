#include "ui/toolkit/edit.h"

#include "platform/input_event.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui_widgets/fake_text_renderer.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

// "한" and "글" in code page 949.
const std::string kHan = "\xC7\xD1";
const std::string kGeul = "\xB1\xDB";

InputEvent Key(KeyCode key, InputEvent::Type type = InputEvent::Type::kKeyDown) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

InputEvent Text(const std::string& text, InputEvent::Type type = InputEvent::Type::kText) {
  InputEvent e;
  e.type = type;
  e.text = text;
  return e;
}

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop.SetTextRenderer(&text);
    form.SetBounds({0, 0, 200, 100});
    form.AddChild(edit, {10, 10, 96, 20});
    edit.handlers.key_down = [this](KeyEvent& e) { keys.push_back(e.key); };
    form.Show();
    ASSERT_TRUE(edit.SetFocus());
  }
  void Type(const std::string& s) { desktop.Dispatch(Text(s)); }
  void Compose(const std::string& s) { desktop.Dispatch(Text(s, InputEvent::Type::kComposition)); }
  void Press(KeyCode key) {
    desktop.Dispatch(Key(key));
    desktop.Dispatch(Key(key, InputEvent::Type::kKeyUp));
  }

  testing::FakeTextRenderer text;
  Desktop desktop;
  Form form{desktop};
  Edit edit;
  std::vector<KeyCode> keys;
};

TEST_F(EditTest, MaxLengthCountsBytesAndNeverSplitsACharacter) {
  edit.set_max_length(10);
  Type("abcdefghi" + kHan);  // 9 bytes, then a two-byte character that does not fit
  EXPECT_EQ(edit.text(), "abcdefghi");
  // One byte is left of the ten: j takes it and k is dropped.
  Type("jk");
  EXPECT_EQ(edit.text(), "abcdefghij");
  // 4 + 8 = 12 bytes, cut to 10, so two letters are lost.
  edit.SetText(kHan + kGeul + "abcdefgh");
  EXPECT_EQ(edit.text(), kHan + kGeul + "abcdef");
}

TEST_F(EditTest, CaretMovesAndDeletesWholeCharacters) {
  Type("a" + kHan + "b");
  ASSERT_EQ(edit.caret(), 4);
  Press(KeyCode::kLeft);
  EXPECT_EQ(edit.caret(), 3);
  Press(KeyCode::kLeft);
  EXPECT_EQ(edit.caret(), 1);
  Press(KeyCode::kDelete);
  EXPECT_EQ(edit.text(), "ab");
  Press(KeyCode::kEnd);
  Press(KeyCode::kBackspace);
  EXPECT_EQ(edit.text(), "a");
  Type(kGeul);
  Press(KeyCode::kBackspace);
  EXPECT_EQ(edit.text(), "a");
  Press(KeyCode::kHome);
  Press(KeyCode::kBackspace);  // nothing before the caret
  EXPECT_EQ(edit.text(), "a");
}

TEST_F(EditTest, ControlCharactersInTextAreDropped) {
  // Split in two because a hex escape takes every hex digit after it: "\x7Fc" would be read as one
  // character.
  Type(
      "a\tb\x7F"
      "c");
  EXPECT_EQ(edit.text(), "abc");
}

TEST_F(EditTest, KeyPressFilterRunsFirstAndCanSwallow) {
  Type("ab");
  edit.handlers.key_press = [](KeyPressEvent& e) {
    if (e.ch == '\b' || e.ch == 'x') e.handled = true;
  };
  Press(KeyCode::kBackspace);
  Type("xy");
  EXPECT_EQ(edit.text(), "aby");
}

TEST_F(EditTest, KeyDownHandlerSeesEnterAndEscapeAndCanStopEditingKeys) {
  Type("ab");
  edit.handlers.key_down = [this](KeyEvent& e) {
    keys.push_back(e.key);
    if (e.key == KeyCode::kHome) e.handled = true;
  };
  Press(KeyCode::kEnter);
  Press(KeyCode::kEscape);
  Press(KeyCode::kHome);
  EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::kEnter, KeyCode::kEscape, KeyCode::kHome}));
  EXPECT_EQ(edit.caret(), 2);
}

TEST_F(EditTest, EnterWithOpenCompositionCommitsItOnly) {
  Type("a");
  Compose(kHan);
  desktop.Dispatch(Key(KeyCode::kEnter));
  EXPECT_EQ(edit.text(), "a" + kHan);
  EXPECT_TRUE(keys.empty());
  // The input method's own commit and close that follow change nothing more.
  Type(kHan);
  Compose("");
  desktop.Dispatch(Key(KeyCode::kEnter, InputEvent::Type::kKeyUp));
  EXPECT_EQ(edit.text(), "a" + kHan);
  EXPECT_TRUE(keys.empty());
  // The next Enter is an ordinary Enter.
  Press(KeyCode::kEnter);
  EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::kEnter});
}

TEST_F(EditTest, EnterRightAfterTheInputMethodsCommitIsPartOfIt) {
  Compose(kHan);
  Type(kHan);
  Compose("");
  Press(KeyCode::kEnter);
  EXPECT_EQ(edit.text(), kHan);
  EXPECT_TRUE(keys.empty());
  Press(KeyCode::kEnter);
  EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::kEnter});
}

// An input method that takes the Enter itself sends only its commit; the player's next Enter,
// in a later round of events, is an ordinary Enter.
TEST_F(EditTest, EnterOfALaterRoundAfterTheCommitIsItsOwn) {
  Compose(kHan);
  Type(kHan);
  Compose("");
  desktop.BeginInputRound();
  Press(KeyCode::kEnter);
  EXPECT_EQ(edit.text(), kHan);
  EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::kEnter});
}

TEST_F(EditTest, CommitsBetweenSyllablesDoNotSwallowALaterEnter) {
  Compose(kHan);
  Type(kHan);
  Compose(kGeul);  // the next syllable opens at once
  Type(kGeul);
  Compose("");
  Press(KeyCode::kRight);  // any other key in between
  Press(KeyCode::kEnter);
  EXPECT_EQ(edit.text(), kHan + kGeul);
  EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::kRight, KeyCode::kEnter}));
}

TEST_F(EditTest, PaintsPasswordStarsCompositionInPlaceAndCaret) {
  edit.set_password_char('*');
  Type("ab" + kHan);
  Press(KeyCode::kLeft);
  Compose(kGeul);
  desktop.Compose();
  EXPECT_EQ(text.AllText(), "****");  // "**", the composition "*", the rest "*"
  ASSERT_EQ(text.drawn.size(), 3u);
  EXPECT_EQ(text.drawn[0].x, 12);  // edit at 10, margin 2
  EXPECT_EQ(text.drawn[1].x, 12 + 2 * testing::FakeTextRenderer::kCharWidth);
  // The composition is underlined.
  const int y = text.drawn[1].y + testing::FakeTextRenderer::kHeight - 1;
  EXPECT_EQ(desktop.frame()[y * kScreenWidth + text.drawn[1].x + 1], edit.text_color());
}

// Moving the focus away while composing keeps what was composed as text.
TEST_F(EditTest, BlurKeepsTheCompositionAsText) {
  Compose(kHan);
  edit.SetVisible(false);
  EXPECT_TRUE(edit.composition().empty());
  EXPECT_EQ(edit.text(), kHan);
}

}  // namespace
}  // namespace vh
