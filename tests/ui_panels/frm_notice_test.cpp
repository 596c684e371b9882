#include "ui/panels/frm_notice.h"

#include "board_fixture.h"
#include "platform/input_event.h"
#include "ui/panels/frm_notice_layout.h"

#include <memory>

namespace vh::testing {
namespace {

namespace layout = notice_layout;
using Bytes = std::vector<uint8_t>;

class NoticeTest : public BoardPanelTest {
 protected:
  // The base class is constructed before this member, so Context() is ready to use when the panel
  // is built.
  NoticeTest() : panel(std::make_unique<TFrmNotice>(Context())) {}

  void Entry(uint16_t number, const std::string& title) {
    // The number goes low byte first, before the zero-terminated title: 300 would become 44, 1.
    Bytes body{static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8)};
    body.insert(body.end(), title.begin(), title.end());
    body.push_back(0);
    panel->ProcessMessage(Message(41, body));
  }
  std::vector<int32_t> Listed() const {
    std::vector<int32_t> numbers;
    // Numbers are read back from the start of the item text, so "120 first" gives 120.
    for (const auto& item : panel->ListBox1.items()) numbers.push_back(EntryNumberOf(item.text));
    return numbers;
  }
  static Point Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  void ClickAt(const Rect& r) {
    const Point p = Centre(r);
    driver.Click(p.x, p.y);
  }
  void Post(const std::string& title, const std::string& text) {
    // The fields are filled just before the click; callers show the panel beforehand, because
    // showing it would empty them.
    panel->EdTitle.SetText(title);
    panel->MemoSend.SetText(text);
    ClickAt(layout::kBtnWrite);
  }

  std::unique_ptr<TFrmNotice> panel;
};

TEST_F(NoticeTest, EntriesShowThePanelAndMergeNewestFirst) {
  EXPECT_FALSE(panel->Visible());
  Entry(120, "first");
  EXPECT_TRUE(panel->Visible());
  Entry(119, "second");
  Entry(118, "third");
  EXPECT_EQ(Listed(), (std::vector<int32_t>{120, 119, 118}));
  EXPECT_EQ(panel->ListBox1.ItemText(0), "120 first");
  EXPECT_EQ(panel->ListBox1.item_index(), 2);  // the last line is selected

  Entry(121, "newest");
  // Numbers identify entries: 121 went above 120 by its value, while a second 119 must not add a
  // line.
  Entry(119, "second");  // again: nothing changes
  EXPECT_EQ(Listed(), (std::vector<int32_t>{121, 120, 119, 118}));

  // Several new entries in one page, newest first, keep the order.
  Entry(123, "a");
  Entry(122, "b");
  EXPECT_EQ(Listed(), (std::vector<int32_t>{123, 122, 121, 120, 119, 118}));
}

TEST_F(NoticeTest, TitleIsReadWithinTheMessage) {
  TComData m = Message(41, {5, 0, 'a', 'b'});
  // The type, the number and two letters fill bytes 0 to 4. With no terminator in the message, its
  // length alone has to end the title, so the stale X at 5 must not appear.
  m.Data[5] = 'X';  // beyond the message's length
  panel->ProcessMessage(m);
  EXPECT_EQ(panel->ListBox1.ItemText(0), "5 ab");
}

TEST_F(NoticeTest, ShowMessagesShowThePanelWithoutChangingIt) {
  Entry(7, "kept");
  panel->MemoNotice.SetText("read");
  for (uint8_t type : {43, 47}) {
    panel->Hide();
    // Hiding emptied the list, so the entry is put back to show that the message itself leaves it
    // alone.
    Entry(7, "kept");
    panel->ProcessMessage(Message(type));
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(Listed(), (std::vector<int32_t>{7}));
  }
  EXPECT_EQ(panel->MemoNotice.text(), "read");
}

TEST_F(NoticeTest, EntryTextFillsTheReadOnlyTextAndAnOverlongOneEmptiesIt) {
  panel->ProcessMessage(Message(42, {5, 0, 'h', 'e', 'l', 'l', 'o'}));
  EXPECT_EQ(panel->MemoNotice.text(), "hello");
  EXPECT_TRUE(panel->MemoNotice.read_only());
  // The length, low byte first, is 0x0FFE, far beyond the single byte that follows; the earlier
  // "hello" must not stay either.
  panel->ProcessMessage(Message(42, {0xFE, 0x0F, 'x'}));  // 4094
  EXPECT_EQ(panel->MemoNotice.text(), "");
}

TEST_F(NoticeTest, NextAsksForThePageBeforeTheLastLine) {
  ClickAt(layout::kEventButton1);  // empty list
  EXPECT_TRUE(host.sent.empty());

  panel->Show();
  Entry(120, "a");
  Entry(118, "b");
  ClickAt(layout::kEventButton1);
  ASSERT_EQ(host.sent.size(), 1u);
  // The request carries the number of the last line, 118, as the point to continue from; number 0
  // below asks for the newest page.
  EXPECT_EQ(host.sent[0], (Bytes{48, 118, 0}));

  ClickAt(layout::kEventButton2);  // "Sysop": the list empties, its newest page is asked for
  EXPECT_EQ(panel->Board(), NoticeBoard::kSysop);
  EXPECT_EQ(panel->ListBox1.count(), 0);
  EXPECT_EQ(host.sent.back(), (Bytes{62, 0, 0}));
  Entry(118, "b");
  ClickAt(layout::kEventButton1);
  EXPECT_EQ(host.sent.back(), (Bytes{62, 118, 0}));

  ClickAt(layout::kEventButton3);  // "Notice"
  EXPECT_EQ(host.sent.back(), (Bytes{48, 0, 0}));
  Entry(1, "oldest");
  const size_t before = host.sent.size();
  ClickAt(layout::kEventButton1);
  // Nothing is older than entry 1, so no request may be sent.
  EXPECT_EQ(host.sent.size(), before);
}

TEST_F(NoticeTest, TheBoardIsKeptWhileThePanelIsHidden) {
  panel->Show();
  ClickAt(layout::kEventButton2);  // "Sysop"
  driver.Press(KeyCode::kEscape);
  ASSERT_FALSE(panel->Visible());
  panel->ProcessMessage(Message(47, {}));
  ASSERT_TRUE(panel->Visible());
  EXPECT_EQ(panel->Board(), NoticeBoard::kSysop);
  Entry(118, "b");
  ClickAt(layout::kEventButton1);  // "Next" goes on with the operators' board
  EXPECT_EQ(host.sent.back(), (Bytes{62, 118, 0}));
}

TEST_F(NoticeTest, DoubleClickReadsTheEntryOfTheCurrentBoard) {
  Entry(120, "a");
  Entry(119, "b");
  const Rect row = panel->ListBox1.ItemRect(1);
  // ItemRect is relative to the list, so the list's own top is added; row 1 is the second line,
  // entry 119.
  const int x = layout::kListBox1.x + 10, y = layout::kListBox1.y + row.y + 2;
  driver.DoubleClick(x, y);
  ASSERT_FALSE(host.sent.empty());
  EXPECT_EQ(host.sent.back(), (Bytes{49, 119, 0}));

  ClickAt(layout::kEventButton2);
  Entry(77, "op");
  driver.DoubleClick(x, layout::kListBox1.y + 2);
  EXPECT_EQ(host.sent.back(), (Bytes{63, 77, 0}));
}

TEST_F(NoticeTest, PostChecksShowTheirTextAndFocusTheirField) {
  panel->Show();
  // The text is long enough here, so the refusal can come from the title alone; the next post
  // reverses this.
  Post("", "a long enough text, surely");
  EXPECT_EQ(panel->LbHelp.caption(), "There is no title.");
  EXPECT_TRUE(panel->EdTitle.HasFocus());
  Post("Title", "short");
  EXPECT_EQ(panel->LbHelp.caption(), "The content of your message is so little.");
  EXPECT_TRUE(panel->MemoSend.HasFocus());
  EXPECT_TRUE(host.sent.empty());
}

TEST_F(NoticeTest, PostSendsTheBoardsMessageThenAsksForTheNewestPage) {
  panel->Show();
  ClickAt(layout::kEventButton2);
  // Switching boards has already sent a page request, which would otherwise be counted as the
  // first message.
  host.sent.clear();
  host.modes.clear();
  Post("Hi", "123456789\r\n123456789");  // 20 bytes with both carriage returns
  ASSERT_EQ(host.sent.size(), 2u);
  const Bytes& post = host.sent[0];
  // The header takes 35 bytes: the type at 0, the title from 1, the text length at 33 and the text
  // from 35. Line feeds are dropped and the last line gains a carriage return, so 9 + 1 + 9 + 1
  // gives 20.
  ASSERT_EQ(post.size(), 35u + 20u);
  EXPECT_EQ(post[0], 64);
  EXPECT_EQ(std::string(post.begin() + 1, post.begin() + 3), "Hi");
  EXPECT_EQ(post[3], 0);
  EXPECT_EQ(post[33], 20);
  EXPECT_EQ(std::string(post.begin() + 35, post.end()), "123456789\r123456789\r");
  EXPECT_EQ(host.sent[1], (Bytes{62, 0, 0}));
  EXPECT_EQ(panel->LbHelp.caption(), "The message is sent.");
  EXPECT_EQ(panel->EdTitle.text(), "");
  EXPECT_EQ(panel->MemoSend.text(), "");
  ASSERT_FALSE(host.modes.empty());
  EXPECT_FALSE(host.modes.back());
}

TEST_F(NoticeTest, KoreanTitleTypedReachesThePostInCodePage949) {
  panel->Show();
  const Point title = Centre(layout::kEdTitle);
  driver.Click(title.x, title.y);
  ASSERT_TRUE(panel->EdTitle.HasFocus());
  ASSERT_FALSE(host.modes.empty());
  EXPECT_TRUE(host.modes.back());  // Hangul on while the title has the focus
  // The syllable in progress is replaced by the finished one, so the title holds two bytes and not
  // four.
  driver.Compose("\xB0\xA1");
  driver.Type("\xB0\xA3");
  EXPECT_EQ(panel->EdTitle.text(), "\xB0\xA3");
  // Thirty characters get past the check for too little text.
  panel->MemoSend.SetText(std::string(30, 'x'));
  ClickAt(layout::kBtnWrite);
  ASSERT_FALSE(host.sent.empty());
  // The notice board posts with type 50, where the sysop board used 64.
  EXPECT_EQ(host.sent[0][0], 50);
  EXPECT_EQ(host.sent[0][1], 0xB0);
  EXPECT_EQ(host.sent[0][2], 0xA3);
  EXPECT_EQ(host.sent[0][3], 0);
}

TEST_F(NoticeTest, KeysAndFocus) {
  Entry(9, "x");
  ASSERT_TRUE(panel->Visible());
  // A click into the text read hands the focus to the list.
  const Point memo = Centre(layout::kMemoNotice);
  driver.Click(memo.x, memo.y);
  EXPECT_TRUE(panel->ListBox1.HasFocus());
  // N in the list hides the panel; hiding empties the list and returns to the game view.
  driver.Press(KeyCode::kN);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->ListBox1.count(), 0);
  EXPECT_EQ(host.hidden, 1);

  Entry(9, "x");
  panel->EdTitle.SetFocus();
  driver.Press(KeyCode::kN);  // typing in the title does not close the panel
  EXPECT_TRUE(panel->Visible());
  driver.Press(KeyCode::kEscape);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(host.hidden, 2);

  panel->Show();
  ClickAt(layout::kBtnClose);
  EXPECT_FALSE(panel->Visible());
}

TEST_F(NoticeTest, ShowingEmptiesTheNewEntryFields) {
  panel->EdTitle.SetText("old");
  panel->MemoSend.SetText("old text");
  // Showing the panel by message clears a draft left from before.
  panel->ProcessMessage(Message(43));
  EXPECT_EQ(panel->EdTitle.text(), "");
  EXPECT_EQ(panel->MemoSend.text(), "");
}

TEST_F(NoticeTest, MissingPictureLeavesABlackBoard) {
  EXPECT_FALSE(panel->Image1.HasPicture());
  // A missing picture is accepted silently, without a message box.
  EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace
}  // namespace vh::testing
