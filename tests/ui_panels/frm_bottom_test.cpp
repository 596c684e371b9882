#include "ui/panels/frm_bottom.h"

#include "platform/fake/recording_dialogs.h"
#include "platform/input_event.h"
#include "platform/temp_folder.h"
#include "ui/panels/frm_bottom_layout.h"
#include "ui/toolkit/desktop.h"
#include "ui_widgets/desktop_driver.h"
#include "ui_widgets/fake_text_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vh {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Bytes = std::vector<uint8_t>;

// "간" in code page 949.
const std::string kGan = "\xB0\xA3";

// Builds the expected chat message: type 22, the length in two bytes with the low one first, then
// the text without a terminator. "@RANK" gives 22, 5, 0 and five characters, 8 bytes in all.
Bytes Chat22(const std::string& text) {
  Bytes b{22, static_cast<uint8_t>(text.size()), static_cast<uint8_t>(text.size() >> 8)};
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

class FakeBottomHost : public BottomPanelHost {
 public:
  void SendData(const OutMessage& m) override {
    sent.emplace_back(m.bytes().begin(), m.bytes().end());
  }
  // Keys and the storage and history commands share one list, so a test sees both what was called
  // and in which order.
  void KeyDown(KeyEvent& e) override { keys.push_back("down " + Key(e)); }
  void KeyPress(KeyPressEvent& e) override { keys.push_back("press " + std::to_string(e.ch)); }
  void KeyUp(KeyEvent& e) override { keys.push_back("up " + Key(e)); }
  void FocusGameView() override {
    ++game_view_focus;
    // The pointer is null unless a fixture sets it, so the host also works without a game view.
    if (game_view != nullptr) game_view->SetFocus();
  }
  void SetHangulMode(bool on) override { hangul.push_back(on); }
  void ToggleStorage() override { keys.push_back("storage"); }
  void ToggleChatHistory() override { keys.push_back("history"); }

  static std::string Key(const KeyEvent& e) {
    return std::to_string(KeyNumber(e.key)) + ((e.shift & kAlt) != 0 ? "+alt" : "");
  }

  std::vector<Bytes> sent;
  std::vector<std::string> keys;
  std::vector<bool> hangul;
  int game_view_focus = 0;
  Control* game_view = nullptr;
};

// Keeps the text of each line and drops the colours. Unlike the list on the panel it has no limit,
// which lets tests tell the two apart.
class KeptHistory : public ChatHistory {
 public:
  void AddHistoryLine(const std::string& text, uint16_t, uint16_t) override {
    lines.push_back(text);
  }
  std::vector<std::string> HistoryLines() const override { return lines; }
  std::vector<std::string> lines;
};

class Gauges : public CharacterGauges {
 public:
  int32_t Life() const override { return life; }
  int32_t MaxLife() const override { return max_life; }
  int32_t Mana() const override { return mana; }
  int32_t MaxMana() const override { return max_mana; }
  // The starting values leave life at a quarter and mana empty.
  int32_t life = 15, max_life = 60, mana = 0, max_mana = 10;
};

// The panel shown at its place over a main form whose EdFocus stands for the game view's.
class BottomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop.SetTextRenderer(&text);
    main.SetBounds({0, 0, 640, 480});
    main.AddChild(ed_focus, {-100, -100, 10, 10});
    main.Show();
    host.game_view = &ed_focus;
    panel.SetChatHistory(&history);
    panel.SetGauges(&gauges);
    panel.Show();
    ed_focus.SetFocus();
  }
  // Screen point of a component's middle.
  static Point Middle(const Control& c) {
    const Rect r = c.ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void ClickOn(const Control& c) {
    const Point p = Middle(c);
    input.Click(p.x, p.y);
  }
  // Opens the entry as the game view's input does, types and presses the key.
  void Say(const std::string& line, KeyCode key = KeyCode::kEnter) {
    panel.OpenChatEntry();
    input.Type(line);
    input.Press(key);
  }
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> out;
    for (const ListBox::Item& item : panel.LBChat.items()) out.push_back(item.text);
    return out;
  }

  testing::TempFolder temp;
  testing::FakeTextRenderer text;
  Desktop desktop;
  testing::DesktopDriver input{desktop};
  Form main{desktop, "FrmZnMain"};
  Edit ed_focus{"EdFocus"};
  FakeBottomHost host;
  RecordingDialogs dialogs;
  KeptHistory history;
  Gauges gauges;
  // Declared last, the panel is destroyed first, while the host, history, gauges and desktop it
  // uses still exist.
  TFrmBottom panel{BottomContext{desktop, host, dialogs, nullptr, temp.Sub("data/varnholt")}};
};

TEST_F(BottomTest, StartsWithItsLabelsAndTheEntryAndButtonPanelHidden) {
  EXPECT_EQ(panel.bounds(), (Rect{0, 360, 640, 120}));
  EXPECT_EQ(panel.LbMyPosition.caption(), "0:0");
  EXPECT_EQ(panel.LbVersion.caption(), "1.3");
  EXPECT_FALSE(panel.EdChat.visible());
  EXPECT_FALSE(panel.PnButtons.visible());
  EXPECT_EQ(panel.EdChat.bounds(), bottom_layout::kEdChat);
  EXPECT_EQ(panel.LBChat.item_height(), 13);
  panel.SetPositionText("12:34");
  panel.SetMapText("Town");
  panel.SetNetStateText("Send");
  panel.ShowProfile("apple");
  EXPECT_EQ(panel.LbMyPosition.caption(), "12:34");
  EXPECT_EQ(panel.LbMap.caption(), "Town");
  EXPECT_EQ(panel.LbNetState.caption(), "Send");
  EXPECT_EQ(panel.LbProfile.caption(), "apple");
}

TEST_F(BottomTest, SevenLinesLeaveTheLastSixWhileTheHistoryKeepsAll) {
  for (int i = 1; i <= 7; ++i) panel.AddChatLine("line " + std::to_string(i), 31, 0);
  // The list on the panel holds six lines, so the seventh pushes out the first.
  EXPECT_THAT(ChatLines(), ElementsAre("line 2", "line 3", "line 4", "line 5", "line 6", "line 7"));
  EXPECT_EQ(history.lines.size(), 7u);
  // Adding lines must not select one of them.
  EXPECT_EQ(panel.LBChat.item_index(), -1);
  panel.AddChatLine("colours", RGB555(31, 0, 0), RGB555(0, 0, 31));
  // The text colour sits in the low 16 bits of the value and the background in the high 16. The
  // new line is at index 5 because the list was already full.
  EXPECT_EQ(panel.LBChat.ItemValue(5), RGB555(31, 0, 0) + RGB555(0, 0, 31) * 65536u);
  // Drawn as a blue band with the text in red at the row's corner.
  desktop.Compose();
  const Rect row = panel.LBChat.ScreenRect();
  // Rows are 13 pixels high, so this samples the middle of the sixth row, 100 pixels from its left
  // edge and away from the start of the text.
  EXPECT_EQ(desktop.frame()[(row.y + 5 * 13 + 6) * kScreenWidth + row.x + 100], RGB555(0, 0, 31));
  const auto drawn = std::find_if(text.drawn.begin(), text.drawn.end(),
                                  [](const auto& d) { return d.text == "colours"; });
  ASSERT_NE(drawn, text.drawn.end());
  EXPECT_EQ(drawn->color, RGB555(31, 0, 0));
  EXPECT_EQ(drawn->x, row.x);
  EXPECT_EQ(drawn->y, row.y + 5 * 13);
  panel.ResetPanel();
  EXPECT_THAT(ChatLines(), IsEmpty());
}

TEST_F(BottomTest, ReplyTargetComesOnlyFromAFirstWordEndingInTheArrow) {
  struct Case {
    std::string line;
    std::string reply;
  };
  const Case cases[] = {
      {"Ann=> hello there", "/Ann=>"},
      {"Bob says => not a whisper", "/Ann=>"},  // "=>" elsewhere: unchanged
      {"Cid=>", "/Cid=>"},                      // no blank: the whole text
      {"plain line", "/Cid=>"},
      {"Dee=>> odd", "/Cid=>"},
  };
  // The cases share one panel and their order matters: a line that sets no target must leave the
  // one from an earlier case in place.
  for (const Case& c : cases) {
    panel.AddChatLine(c.line, 31, 0);
    EXPECT_EQ(panel.ReplyTarget(), c.reply) << c.line;
  }
}

TEST_F(BottomTest, EnterSendsTheLineAndClosesTheEntryWithTheFocusBack) {
  Say("hello all");
  EXPECT_THAT(host.sent, ElementsAre(Chat22("hello all")));
  EXPECT_FALSE(panel.EdChat.visible());
  EXPECT_EQ(panel.EdChat.text(), "");
  EXPECT_TRUE(ed_focus.HasFocus());
  EXPECT_THAT(host.hangul, ElementsAre(true, false));
  // Escape closes without sending; Enter on an empty entry sends nothing.
  Say("never mind", KeyCode::kEscape);
  Say("");
  EXPECT_EQ(host.sent.size(), 1u);
  EXPECT_FALSE(panel.EdChat.visible());
  // Keys typed in the entry never reach the main window.
  EXPECT_THAT(host.keys, IsEmpty());
}

TEST_F(BottomTest, WhisperTargetsStaySortedWithoutDuplicatesAndCtrlArrowsWrap) {
  Say("/Zed hi");
  Say("/Amy hello");
  Say("/Zed again");
  Say("/Kim yo");
  EXPECT_THAT(panel.WhisperTargets(), ElementsAre("/Amy", "/Kim", "/Zed"));
  EXPECT_EQ(panel.LastWhisperTarget(), "/Kim");
  EXPECT_EQ(host.sent.back(), Chat22("/Kim yo"));
  EXPECT_EQ(panel.WhisperIndex(), 0);
  panel.OpenChatEntry();
  input.Press(KeyCode::kUp, kCtrl);  // from entry 0 back to the last
  EXPECT_EQ(panel.EdChat.text(), "/Zed ");
  EXPECT_EQ(panel.EdChat.caret(), 5);
  input.Press(KeyCode::kDown, kCtrl);  // forward past the last: the first
  EXPECT_EQ(panel.EdChat.text(), "/Amy ");
  input.Press(KeyCode::kDown, kCtrl);
  EXPECT_EQ(panel.CurrentWhisperTarget(), "/Kim");
  input.Type("how are you");
  input.Press(KeyCode::kEnter);
  EXPECT_EQ(host.sent.back(), Chat22("/Kim how are you"));
}

TEST_F(BottomTest, WhisperTargetsSortWithoutRegardToCaseAndKeepNamesOfOtherCase) {
  for (const char* line :
       {"/bob hi", "/Amy hi", "/amy hi", "/Bob hi", "/amy again", "/b2 x", "/\xB0\xA1 x", "/Zed x"})
    Say(line);
  // Ties in letters go by bytes ("/Amy" before "/amy"); Korean names after the Latin ones.
  EXPECT_THAT(panel.WhisperTargets(),
              ElementsAre("/Amy", "/amy", "/b2", "/Bob", "/bob", "/Zed", "/\xB0\xA1"));
}

TEST_F(BottomTest, EntryHoldsAtMost44BytesAndNeverHalfACharacter) {
  panel.OpenChatEntry();
  // The syllable takes two bytes. After 43 letters it would need 45, so it is refused whole
  // instead of being cut in the middle.
  input.Type(std::string(43, 'a') + kGan);
  EXPECT_EQ(panel.EdChat.text(), std::string(43, 'a'));
  // The single byte still fits as number 44; the syllable behind it is refused again.
  input.Type("b" + kGan);
  EXPECT_EQ(panel.EdChat.text().size(), 44u);
}

TEST_F(BottomTest, EnterDuringACompositionOnlyCommitsIt) {
  panel.OpenChatEntry();
  input.Compose("\xA4\xA1");  // the consonant alone, then the syllable
  input.Compose(kGan);
  input.KeyDown(KeyCode::kEnter);
  input.Type(kGan);
  input.KeyUp(KeyCode::kEnter);
  EXPECT_TRUE(panel.EdChat.visible());
  EXPECT_THAT(host.sent, IsEmpty());
  input.Press(KeyCode::kEnter);
  EXPECT_THAT(host.sent, ElementsAre(Chat22(kGan)));
}

TEST_F(BottomTest, GaugesFillFromTheBottomClampedToTheirHeight) {
  struct Case {
    int32_t value, max;
    int filled;  // rows of the 32-pixel life gauge
  };
  // The height is value * 32 / max: 15 of 60 gives 8 rows. A value above the maximum fills all 32,
  // a negative one gives none, and a maximum of 0 must not lead to a division.
  const Case cases[] = {{15, 60, 8},  {60, 60, 32}, {0, 60, 0},
                        {90, 60, 32}, {5, 0, 0},    {-5, 60, 0}};
  const Rect gauge = panel.ILbCLife.ScreenRect();
  ASSERT_EQ(gauge.height, 32);
  for (const Case& c : cases) {
    gauges.life = c.value;
    gauges.max_life = c.max;
    panel.RedrawGauges();
    desktop.Compose();
    int filled = 0;
    // The scan starts two rows above the gauge and ends two below it, so a bar drawn past either
    // end would be counted too.
    for (int y = gauge.y - 2; y < gauge.Bottom() + 2; ++y) {
      if (desktop.frame()[y * kScreenWidth + gauge.x + 4] == RGB555(31, 0, 0)) ++filled;
    }
    EXPECT_EQ(filled, c.filled) << c.value << " of " << c.max;
    if (c.filled > 0) {
      // A filled bottom row shows that the bar grows upwards.
      EXPECT_EQ(desktop.frame()[(gauge.Bottom() - 1) * kScreenWidth + gauge.x], RGB555(31, 0, 0));
    }
  }
  // Mana 5 of 10 on 34 pixels: the bottom 17 in blue.
  gauges.mana = 5;
  // RedrawGauges is not called for this change; composing alone has to pick up the new mana.
  desktop.Compose();
  const Rect mana = panel.ILbCMana.ScreenRect();
  // 5 * 34 / 10 is 17, so the 17th row from the bottom is the top one in blue and the 18th must
  // not be.
  EXPECT_EQ(desktop.frame()[(mana.Bottom() - 17) * kScreenWidth + mana.x], RGB555(0, 0, 31));
  EXPECT_NE(desktop.frame()[(mana.Bottom() - 18) * kScreenWidth + mana.x], RGB555(0, 0, 31));
}

TEST_F(BottomTest, ButtonsNameKeysCommandsAndToggles) {
  struct Case {
    TEventButton* button;
    const char* key;
  };
  // Most buttons act as if a key had been pressed, and the text is what the host records. Letter
  // keys have the codes of their capitals, so 77 is M and 90 is Z.
  const Case keyed[] = {
      {&panel.BtnMagic, "down 77"},       {&panel.BtnItem, "down 73"},
      {&panel.BtnHelp, "down 112"},       {&panel.BtnNotice, "down 78"},
      {&panel.BtnClose, "down 88+alt"},   {&panel.EBtnAttrib, "down 65"},
      {&panel.BtnButtons, "down 90"},     {&panel.BtnGuild, "down 67"},
      {&panel.BtnCurrentUser, "down 86"}, {&panel.BtnEntrust, "storage"},
      {&panel.BtnOldChar, "history"},
  };
  for (const Case& c : keyed) {
    // The list is emptied before each click, so the check also catches a button that triggers a
    // second action.
    host.keys.clear();
    ClickOn(*c.button);
    EXPECT_THAT(host.keys, ElementsAre(c.key)) << c.button->name();
  }
  host.keys.clear();
  ClickOn(panel.EventButton3);
  EXPECT_EQ(host.sent.back(), Chat22("@RANK"));
  EXPECT_EQ(host.sent.back().size(), 8u);

  panel.ToggleButtonPanel();  // as the key Z does
  ASSERT_TRUE(panel.PnButtons.visible());
  // Opening the button panel sends 65 and closing it by toggling sends 66, each with two zero
  // bytes.
  EXPECT_EQ(host.sent.back(), (Bytes{65, 0, 0}));
  struct Command {
    TEventButton* button;
    const char* text;
  };
  const Command commands[] = {{&panel.BtnWhisper, "@WHISPER"},
                              {&panel.BtnChat, "@CHATING"},
                              {&panel.SpeedButton9, "@SETGUILD"},
                              {&panel.SpeedButton7, "@MARKGUILD"}};
  for (const Command& c : commands) {
    ClickOn(*c.button);
    EXPECT_EQ(host.sent.back(), Chat22(c.text)) << c.button->name();
  }
  ClickOn(panel.SpeedButton6);
  // This button forwards Alt+Enter. The list was emptied before the panel was opened, so the four
  // command buttons are shown to forward no keys.
  EXPECT_THAT(host.keys, ElementsAre("down 13+alt"));
  // The count is taken here because the next two clicks must leave it unchanged.
  const size_t sent = host.sent.size();
  ClickOn(panel.SpeedButton5);   // does nothing
  ClickOn(panel.BtnHideButton);  // hides without a message
  EXPECT_FALSE(panel.PnButtons.visible());
  EXPECT_EQ(host.sent.size(), sent);
  panel.ToggleButtonPanel();
  panel.ToggleButtonPanel();
  // The hide button left the panel closed, so the first toggle opens it again and the second
  // closes it with a 66.
  EXPECT_EQ(host.sent.back(), (Bytes{66, 0, 0}));
  EXPECT_FALSE(panel.PnButtons.visible());
}

TEST_F(BottomTest, MusicSwitchSends67WhenSwitchingOnAnd68WhenOff) {
  NullSoundSystem sound;
  panel.SetSound(&sound);
  // Opening the panel sends a message of its own, which is why the checks below look at the last
  // one only.
  panel.ToggleButtonPanel();
  ClickOn(panel.SpeedButton10);
  EXPECT_TRUE(sound.MusicOn());
  EXPECT_EQ(host.sent.back(), (Bytes{67, 0, 0}));
  ClickOn(panel.SpeedButton10);
  EXPECT_FALSE(sound.MusicOn());
  EXPECT_EQ(host.sent.back(), (Bytes{68, 0, 0}));
}

TEST_F(BottomTest, PanelKeysReachTheMainWindowOnlyWhileTheEntryIsHidden) {
  panel.Activate();  // the panel has the keyboard, nothing in it focused
  input.Press(KeyCode::kQ);
  EXPECT_THAT(host.keys, ElementsAre("down 81", "up 81"));
  host.keys.clear();
  panel.OpenChatEntry();
  input.Press(KeyCode::kQ);
  EXPECT_THAT(host.keys, IsEmpty());
}

TEST_F(BottomTest, ChatListHandsTheFocusBackToTheGameView) {
  panel.AddChatLine("a line", 31, 0);
  ClickOn(panel.LBChat);
  // The fixture sets the first focus on the edit directly, so the single count comes from the
  // click on the list.
  EXPECT_EQ(host.game_view_focus, 1);
  EXPECT_TRUE(ed_focus.HasFocus());
}

TEST_F(BottomTest, SavingWritesTheHistoryIntoTheDataFolderAndSaysWhere) {
  panel.AddChatLine("first", 31, 0);
  panel.AddChatLine("second", 31, 0);
  // The handler is called directly, without a click on the button.
  panel.BtnSaveChatClick();
  EXPECT_EQ(temp.ReadFile("data/varnholt/ChatList.txt"), "first\r\nsecond\r\n");
  const std::string path = temp.Sub("data/varnholt/ChatList.txt");
  // The confirmation is added to the chat after the file is written, so the first file does not
  // contain it.
  EXPECT_EQ(ChatLines().back(), "Saved at " + path + ".");
  EXPECT_EQ(panel.LBChat.ItemValue(panel.LBChat.count() - 1), RGB555(20, 20, 20));
  EXPECT_THAT(dialogs.boxes(), IsEmpty());
  // Saving again replaces the file, with the confirmation line in it now.
  panel.BtnSaveChatClick();
  EXPECT_EQ(temp.ReadFile("data/varnholt/ChatList.txt"),
            "first\r\nsecond\r\nSaved at " + path + ".\r\n");
}

// Builds its own panel instead of using the fixture, because the data folder has to be a path that
// cannot be created.
TEST(BottomSaveTest, FailureShowsABoxAndTheChatGoesOn) {
  testing::TempFolder temp;
  // A plain file takes the name of the parent folder, so creating the folder below it fails.
  temp.Write("blocked", "a file where the folder should be");
  Desktop desktop;
  FakeBottomHost host;
  RecordingDialogs dialogs;
  TFrmBottom panel{BottomContext{desktop, host, dialogs, nullptr, temp.Sub("blocked/varnholt")}};
  panel.AddChatLine("kept", 31, 0);
  panel.BtnSaveChatClick();
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Varnholt");
  EXPECT_NE(dialogs.boxes()[0].text.find("could not be saved"), std::string::npos);
  // After a failure the box is the one notice: no line is added to the chat, and the line already
  // there stays.
  EXPECT_EQ(panel.LBChat.count(), 1);
  panel.AddChatLine("more", 31, 0);
  EXPECT_EQ(panel.LBChat.count(), 2);
}

}  // namespace
}  // namespace vh
