#include "ui/toolkit/memo.h"

#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/text_wrap.h"
#include "ui_widgets/desktop_driver.h"
#include "ui_widgets/fake_text_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

using ::testing::ElementsAre;

// "가", "간" and "한" in code page 949.
const std::string kGa = "\xB0\xA1";
const std::string kGan = "\xB0\xA3";
const std::string kHan = "\xC7\xD1";

// The rows WrapText makes of a text at a width, as strings ("|" marks nothing: an empty row).
std::vector<std::string> Wrapped(const std::string& text, int width) {
  testing::FakeTextRenderer renderer;
  std::vector<TextRow> rows;
  WrapText(text, width, renderer, Font{}, rows);
  std::vector<std::string> out;
  for (const TextRow& r : rows) {
    out.push_back(text.substr(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start)));
  }
  return out;
}

TEST(TextWrapTest, BreaksAtLineEndsBlanksAndInsideLongWords) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", 60, {""}},
      {"short", 60, {"short"}},
      {"aaa bbb ccc", 60, {"aaa bbb ", "ccc"}},          // 11 characters, 10 fit
      {"abcdefghijklmno", 60, {"abcdefghij", "klmno"}},  // no blank: inside the word
      {"one\r\ntwo\r\n", 60, {"one", "two", ""}},
      {"a\rb\nc", 60, {"a", "b", "c"}},
      {"abc", 1, {"a", "b", "c"}},                        // at least a character a row
      {"abcd" + kHan + "ef", 30, {"abcd", kHan + "ef"}},  // a two-byte character never splits
      {"aaaa   bbbb", 30, {"aaaa ", "  ", "bbbb"}},       // blanks stay on their rows
  };
  for (const Case& c : cases) EXPECT_EQ(Wrapped(c.text, c.width), c.rows) << c.text;
}

// A memo at (10, 10) of 64 x 52: ten 6-pixel characters a row, four 12-pixel rows in view.
class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop.SetTextRenderer(&text);
    form.SetBounds({0, 0, 300, 200});
    form.AddChild(memo, {10, 10, 64, 52});
    form.Show();
    ASSERT_TRUE(memo.SetFocus());
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const TextRow& r : memo.rows()) {
      out.push_back(
          memo.text().substr(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start)));
    }
    return out;
  }

  testing::FakeTextRenderer text;
  Desktop desktop;
  testing::DesktopDriver input{desktop};
  Form form{desktop};
  Memo memo{"memo"};
};

TEST_F(MemoTest, TypedTextWrapsAndEnterBreaksTheLineWithCrLf) {
  input.Type("aaa bbb ccc");
  input.Press(KeyCode::kEnter);
  input.Type("d");
  EXPECT_EQ(memo.text(), "aaa bbb ccc\r\nd");
  EXPECT_THAT(Rows(), ElementsAre("aaa bbb ", "ccc", "d"));
  EXPECT_THAT(memo.Lines(), ElementsAre("aaa bbb ccc", "d"));
  EXPECT_EQ(memo.CaretRow(), 2);
  // Backspace takes the CR LF as one.
  input.Press(KeyCode::kBackspace);
  input.Press(KeyCode::kBackspace);
  EXPECT_EQ(memo.text(), "aaa bbb ccc");
}

TEST_F(MemoTest, ByteLimitNeverSplitsACharacterNorALineBreak) {
  memo.set_max_length(6);
  input.Type("abcd" + kHan);  // 6 bytes: fits exactly
  EXPECT_EQ(memo.text(), "abcd" + kHan);
  input.Press(KeyCode::kBackspace);
  input.Type("e" + kHan);  // the two-byte character would make 7
  EXPECT_EQ(memo.text(), "abcde");
  input.Press(KeyCode::kEnter);  // CR LF would make 7
  EXPECT_EQ(memo.text(), "abcde");
  memo.SetText("0123456789");
  EXPECT_EQ(memo.text(), "012345");
  memo.SetText("a\rb\nc");  // lone breaks become CR LF; cut whole
  EXPECT_EQ(memo.text(), "a\r\nb\r\n");
}

TEST_F(MemoTest, CaretMovesByKeysOverCharactersRowsAndLineBreaks) {
  memo.SetText("abc\r\n" + kHan + "xy\r\nlonger line text");
  // Rows: "abc", 한xy, "longer ", "line text".
  ASSERT_EQ(memo.RowCount(), 4);
  EXPECT_EQ(memo.caret(), 0);
  input.Press(KeyCode::kEnd);
  EXPECT_EQ(memo.caret(), 3);
  input.Press(KeyCode::kRight);  // over the CR LF
  EXPECT_EQ(memo.caret(), 5);
  input.Press(KeyCode::kRight);  // over the two-byte character
  EXPECT_EQ(memo.caret(), 7);
  input.Press(KeyCode::kLeft);
  input.Press(KeyCode::kLeft);
  EXPECT_EQ(memo.caret(), 3);
  input.Press(KeyCode::kHome);
  input.Press(KeyCode::kRight);
  input.Press(KeyCode::kRight);  // column 2 of "abc"
  input.Press(KeyCode::kDown);   // column kept: after 한 (12 pixels)
  EXPECT_EQ(memo.caret(), 7);
  input.Press(KeyCode::kDown);
  EXPECT_EQ(memo.caret(), 11 + 2);  // "lo|nger"
  input.Press(KeyCode::kDown);
  EXPECT_EQ(memo.caret(), 18 + 2);  // "li|ne"
  input.Press(KeyCode::kEnd, kCtrl);
  EXPECT_EQ(memo.caret(), static_cast<int>(memo.text().size()));
  input.Press(KeyCode::kHome, kCtrl);
  EXPECT_EQ(memo.caret(), 0);
  input.Press(KeyCode::kDelete);
  EXPECT_EQ(memo.text().substr(0, 4), "bc\r\n");
}

TEST_F(MemoTest, ClickPutsTheCaretAtTheNearestCharacter) {
  memo.SetText("abcdef\r\nghijkl");
  input.Click(10 + 2 + 6 * 3 + 2, 10 + 2 + 12 + 5);  // second row, a bit right of the third
  EXPECT_EQ(memo.caret(), 8 + 3);
  input.Click(10 + 2 + 6 * 3 + 4, 10 + 2 + 5);  // past the middle of the fourth: after it
  EXPECT_EQ(memo.caret(), 4);
  input.Click(60, 50);  // below the last row: the last row's end
  EXPECT_EQ(memo.caret(), static_cast<int>(memo.text().size()));
}

TEST_F(MemoTest, ReadOnlyMovesTheCaretButKeepsTheText) {
  memo.SetText("abc");
  memo.SetReadOnly(true);
  EXPECT_FALSE(memo.wants_text_input());
  input.Type("x");
  input.Press(KeyCode::kEnter);
  input.Press(KeyCode::kDelete);
  input.Press(KeyCode::kBackspace);
  input.Press(KeyCode::kEnd);
  EXPECT_EQ(memo.text(), "abc");
  EXPECT_EQ(memo.caret(), 3);
}

TEST_F(MemoTest, CompositionIsDrawnInPlaceAndEnterOnlyCommitsIt) {
  input.Type("ab");
  input.Press(KeyCode::kLeft);
  input.Compose(kGa);
  input.Compose(kGan);
  text.drawn.clear();
  desktop.Compose();
  // "a", the composition at the caret, then "b" after it.
  ASSERT_GE(text.drawn.size(), 3u);
  EXPECT_EQ(text.drawn[0].text, "a");
  EXPECT_EQ(text.drawn[1].text, kGan);
  EXPECT_EQ(text.drawn[1].x, 10 + 2 + 6);
  EXPECT_EQ(text.drawn[2].text, "b");
  EXPECT_EQ(text.drawn[2].x, 10 + 2 + 6 + 12);
  input.KeyDown(KeyCode::kEnter);
  input.Type(kGan);  // the input method's commit after the Enter
  input.KeyUp(KeyCode::kEnter);
  EXPECT_EQ(memo.text(), "a" + kGan + "b");
  input.Press(KeyCode::kEnter);
  EXPECT_EQ(memo.text(), "a" + kGan + "\r\nb");
}

TEST_F(MemoTest, WheelAndScrollBarScrollTheRows) {
  memo.SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
  ASSERT_TRUE(memo.scroll_bar().visible());
  input.Wheel(20, 20, -1);
  EXPECT_EQ(memo.top_row(), 3);
  input.Wheel(20, 20, -1);
  EXPECT_EQ(memo.top_row(), 4);  // the last page
  const Rect bar = memo.scroll_bar().ScreenRect();
  input.Click(bar.x + 8, bar.y + 3);
  EXPECT_EQ(memo.top_row(), 3);
  EXPECT_EQ(memo.caret(), 0);
  input.Press(KeyCode::kEnd, kCtrl);  // the caret's row comes into view
  EXPECT_EQ(memo.top_row(), 4);
}

}  // namespace
}  // namespace vh
