#include "ui/panels/frm_log_on.h"

#include "ui_panels/log_on_fixture.h"
#include "ui_widgets/jpeg_fixture.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

using testing::LogOnTest;

// The ID and the password fields of a sent log-on message.
std::string Field(const std::vector<uint8_t>& m, size_t offset) {
  // Reads up to 32 bytes and stops early at a zero byte or at the end of the message, so a
  // full-width field needs no terminator.
  std::string s;
  for (size_t i = offset; i < offset + 32 && i < m.size() && m[i] != 0; ++i)
    s.push_back(static_cast<char>(m[i]));
  return s;
}

TEST_F(LogOnTest, CreationShowsNormalImagesAndHidesTheFields) {
  // Entry n has its normal image at 2n - 2 and its highlighted one at 2n - 1: entry 1 uses 0 and
  // 1, entry 5 uses 8 and 9.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(ImageOf(panel->EntryLabel(n)), 2 * n - 2) << n;
  EXPECT_EQ(ImageOf(panel->ILBviewID), 10);
  EXPECT_EQ(ImageOf(panel->ILBviewPass), 16);
  EXPECT_EQ(ImageOf(panel->ILBviewCon), 18);
  EXPECT_FALSE(panel->ILBviewCon.visible());
  // Entry 2 is selected from the start, although its label still shows the normal image checked
  // above.
  EXPECT_EQ(panel->selected_entry(), 2);
  EXPECT_FALSE(panel->EdId.visible());
  EXPECT_FALSE(panel->EdPass.visible());
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->EdId.max_length(), 10);
  EXPECT_EQ(panel->EdPass.password_char(), '*');
}

TEST_F(LogOnTest, ShowCentresFocusesTheMenuAndHidesTheSessionPanels) {
  panel->Show();
  EXPECT_TRUE(panel->Visible());
  // The panel's top is at 7 on the screen; mouse tests below add this to positions measured inside
  // the panel.
  EXPECT_EQ(panel->bounds(), (Rect{0, 7, 640, 465}));
  EXPECT_TRUE(panel->EdLogOnFocus.HasFocus());
  EXPECT_EQ(host.hides, 1);
}

TEST_F(LogOnTest, MenuKeysWrapAround) {
  panel->Show();
  const int expected[] = {3, 4, 5, 1};
  for (int n : expected) {
    const int before = panel->selected_entry();
    Key(KeyCode::kDown);
    EXPECT_EQ(panel->selected_entry(), n);
    EXPECT_EQ(ImageOf(panel->EntryLabel(n)), 2 * n - 1);
    EXPECT_EQ(ImageOf(panel->EntryLabel(before)), 2 * before - 2);
  }
  Key(KeyCode::kUp);
  EXPECT_EQ(panel->selected_entry(), 5);
  Key(KeyCode::kRight);
  EXPECT_EQ(panel->selected_entry(), 1);
  Key(KeyCode::kLeft);
  EXPECT_EQ(panel->selected_entry(), 5);
}

TEST_F(LogOnTest, EnterOnExistingAccountOrContinueOpensTheFields) {
  for (int entry : {2, 3}) {
    Make();
    panel->Show();
    panel->SelectEntry(entry);
    Key(KeyCode::kEnter);
    EXPECT_TRUE(panel->EdId.visible());
    EXPECT_TRUE(panel->EdPass.visible());
    EXPECT_FALSE(panel->EdConForm.visible());
    EXPECT_TRUE(panel->EdId.HasFocus());
    EXPECT_EQ(panel->selected_entry(), 3);
    EXPECT_EQ(ImageOf(panel->ILBviewID), 11);
    EXPECT_EQ(ImageOf(panel->ILBviewPass), 17);
    EXPECT_TRUE(host.sent.empty());
  }
}

// The picture shows both fields while they are closed; a click on one's place opens them as
// "Log On" does, with the caret in the field clicked, and sends nothing.
TEST_F(LogOnTest, AClickOnAClosedFieldOpensTheFieldsThere) {
  const auto click = [this](Point panel_point) {
    const Point at{panel->bounds().x + panel_point.x, panel->bounds().y + panel_point.y};
    for (auto type : {InputEvent::Type::kMouseDown, InputEvent::Type::kMouseUp}) {
      InputEvent e;
      e.type = type;
      e.x = at.x;
      e.y = at.y;
      desktop.Dispatch(e);
    }
  };
  struct Case {
    Point at;
    Edit TFrmLogOn::*field;
  };
  const Case cases[] = {{{110, 145}, &TFrmLogOn::EdId}, {{190, 180}, &TFrmLogOn::EdPass}};
  for (const Case& c : cases) {
    Make();
    panel->Show();
    click({300, 100});  // elsewhere on the picture: nothing
    EXPECT_FALSE(panel->EdId.visible());
    click(c.at);
    EXPECT_TRUE(panel->EdId.visible());
    EXPECT_TRUE(panel->EdPass.visible());
    EXPECT_TRUE(((*panel).*(c.field)).HasFocus());
    EXPECT_EQ(panel->selected_entry(), 3);
    EXPECT_EQ(ImageOf(panel->ILBviewID), 11);
    EXPECT_TRUE(host.sent.empty());
  }
  // With "new account" chosen by the keys it stays chosen: Enter then asks for an account.
  Make();
  panel->Show();
  Key(KeyCode::kUp);  // from entry 2 to entry 1
  click({110, 145});
  EXPECT_EQ(panel->selected_entry(), 1);
  Type("hero");
  Key(KeyCode::kEnter);
  Type("secret");
  Key(KeyCode::kEnter);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0][0], 4);  // create account
}

TEST_F(LogOnTest, EnterOnQuitLeavesAndQuits) {
  panel->Show();
  panel->SelectEntry(5);
  Key(KeyCode::kEnter);
  EXPECT_EQ(host.sent, (std::vector<std::vector<uint8_t>>{{1, 0, 0}}));
  EXPECT_TRUE(state.QuitRequested());
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(host.shows, 0);  // quitting shows no other window
}

TEST_F(LogOnTest, AltXQuits) {
  panel->Show();
  Key(KeyCode::kX);
  EXPECT_FALSE(state.QuitRequested());
  Key(KeyCode::kX, kAlt);
  EXPECT_TRUE(state.QuitRequested());
  EXPECT_EQ(panel->selected_entry(), 5);
}

TEST_F(LogOnTest, WebPageEntriesOpenTheirAddressThenQuit) {
  struct Case {
    int entry;
    std::string url;
  };
  for (const Case& c : {Case{1, urls.start_url}, Case{4, urls.change_pass_url}}) {
    launcher = RecordingLauncher{};
    state.ClearQuitRequest();
    Make();
    panel->Show();
    panel->SelectEntry(c.entry);
    Key(KeyCode::kEnter);
    ASSERT_EQ(launcher.url_argvs().size(), 1u);
    EXPECT_EQ(launcher.url_argvs()[0], (std::vector<std::string>{"xdg-open", c.url}));
    EXPECT_FALSE(state.QuitRequested());  // not before the opener has said how it went
    AdvanceTo(clock.Now() + WebPageOpener::kPollMs);
    EXPECT_TRUE(state.QuitRequested());
    EXPECT_TRUE(dialogs.boxes().empty());
  }
}

// A page that cannot be opened is named in a box and the panel stays, so the player can open
// it by hand and log on; an opener that keeps running counts as having opened it.
TEST_F(LogOnTest, AWebPageThatCannotBeOpenedIsNamedAndThePanelStays) {
  struct Case {
    const char* what;
    bool starts;
    UrlOpening outcome;
    bool quits;
  } cases[] = {
      {"the opener cannot start", false, UrlOpening::kFailed, false},
      {"the opener finds no browser", true, UrlOpening::kFailed, false},
      {"the opener waits for the browser", true, UrlOpening::kRunning, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launcher = RecordingLauncher{};
    launcher.SetSucceed(c.starts);
    launcher.SetUrlOpening(c.outcome);
    state.ClearQuitRequest();
    dialogs.Clear();
    host.sent.clear();
    Make();
    panel->Show();
    panel->SelectEntry(4);
    Key(KeyCode::kEnter);
    for (uint32_t t = 0; t < WebPageOpener::kPatienceMs; t += WebPageOpener::kPollMs)
      AdvanceTo(clock.Now() + WebPageOpener::kPollMs);
    EXPECT_EQ(state.QuitRequested(), c.quits);
    EXPECT_EQ(panel->visible(), !c.quits);
    if (c.quits) {
      EXPECT_TRUE(dialogs.boxes().empty());
      continue;
    }
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_NE(dialogs.boxes()[0].text.find(urls.change_pass_url), std::string::npos);
    EXPECT_NE(dialogs.boxes()[0].text.find("by hand"), std::string::npos);
    EXPECT_TRUE(host.sent.empty());  // no leave message: the player stays
    EXPECT_FALSE(panel->web_page().pending());
    Key(KeyCode::kDown);  // the menu still answers
    EXPECT_EQ(panel->selected_entry(), 5);
  }
}

TEST_F(LogOnTest, HostileAddressReachesTheOpenerAsOneArgument) {
  urls.start_url = "http://x/\"; rm -rf ~; $(reboot) `id` 'a b' | tee\n--help";
  launcher.SetSucceed(false);
  Make();
  panel->BtnNewClick();
  ASSERT_EQ(launcher.url_argvs().size(), 1u);
  EXPECT_EQ(launcher.url_argvs()[0], (std::vector<std::string>{"xdg-open", urls.start_url}));
  EXPECT_FALSE(state.QuitRequested());
  EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST_F(LogOnTest, TypingIdAndPasswordLogsOn) {
  panel->Show();
  Key(KeyCode::kEnter);  // entry 2 opens the fields
  Type("hero");
  Key(KeyCode::kEnter);
  EXPECT_TRUE(panel->EdPass.HasFocus());
  Type("s3cret");
  Key(KeyCode::kEnter);
  ASSERT_EQ(host.sent.size(), 1u);
  const std::vector<uint8_t>& m = host.sent[0];
  ASSERT_EQ(m.size(), 65u);
  EXPECT_EQ(m[0], 3);
  EXPECT_EQ(Field(m, 1), "hero");
  EXPECT_EQ(Field(m, 33), "s3cret");
  EXPECT_EQ(state.LastLogOnId(), "hero");
  EXPECT_EQ(state.LastLogOnPassword(), "s3cret");
  EXPECT_EQ(panel->EdPass.text(), "");  // the hidden field keeps no copy
  EXPECT_FALSE(panel->EdId.visible());
  EXPECT_TRUE(panel->EdLogOnFocus.HasFocus());
  EXPECT_EQ(panel->LbHelp.caption(), "Wait a moment.");
  EXPECT_GT(host.filtered, 0);  // the edits' key presses went through the main window's filter
}

TEST_F(LogOnTest, EscapeInAFieldGoesBackToTheMenu) {
  for (bool in_password : {false, true}) {
    Make();
    panel->Show();
    panel->BtnContinueClick();
    if (in_password) panel->EdPass.SetFocus();
    Key(KeyCode::kEscape);
    EXPECT_FALSE(panel->EdId.visible());
    EXPECT_TRUE(panel->EdLogOnFocus.HasFocus());
    EXPECT_TRUE(host.sent.empty());
  }
}

TEST_F(LogOnTest, CreateAccountChecksRunInOrder) {
  struct Case {
    const char* id;
    const char* password;
    const char* refusal;  // null: sent
  };
  const Case cases[] = {
      {"a,b", "abcd", "ID is incorrect."},
      {"a b", "abcd", "ID is incorrect."},
      {",", "a", "ID is incorrect."},
      {"a", "abcd", "ID must be over 2 characters."},
      {"", "", "ID must be over 2 characters."},
      {"a", "a,", "ID must be over 2 characters."},
      {"ab", "a,cd", "Password is incorrect."},
      {"ab", ",", "Password is incorrect."},
      {"ab", "abc", "Password must be over 4 characters."},
      {"ab", "abcd", nullptr},
      {"abcdefghij", "abcdefghij", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " / " + c.password);
    host.sent.clear();
    dialogs.Clear();
    Make();
    panel->Show();
    panel->BtnContinueClick();
    panel->SelectEntry(1);
    panel->EdId.SetText(c.id);
    panel->EdPass.SetText(c.password);
    panel->EdPass.SetFocus();
    Key(KeyCode::kEnter);
    // Kept only for a request that went out.
    EXPECT_EQ(state.LastLogOnId(), c.refusal ? "" : c.id);
    EXPECT_EQ(state.LastLogOnPassword(), c.refusal ? "" : c.password);
    if (c.refusal != nullptr) {
      ASSERT_EQ(dialogs.boxes().size(), 1u);
      EXPECT_EQ(dialogs.boxes()[0].text, c.refusal);
      EXPECT_TRUE(host.sent.empty());
      EXPECT_TRUE(panel->EdPass.HasFocus());  // fields stay as they are
      EXPECT_EQ(panel->EdId.text(), c.id);
    } else {
      EXPECT_TRUE(dialogs.boxes().empty());
      ASSERT_EQ(host.sent.size(), 1u);
      EXPECT_EQ(host.sent[0][0], 4);
      EXPECT_EQ(Field(host.sent[0], 1), c.id);
      EXPECT_EQ(Field(host.sent[0], 33), c.password);
    }
  }
}

TEST_F(LogOnTest, LogOnIsSentWithoutChecks) {
  // These IDs would be refused for a new account; for a log-on they go out unchanged, even the
  // empty one.
  for (const char* id : {"a b", "", "x,y"}) {
    host.sent.clear();
    Make();
    panel->SelectEntry(2);
    panel->EdId.SetText(id);
    panel->Submit();
    ASSERT_EQ(host.sent.size(), 1u) << id;
    EXPECT_EQ(host.sent[0][0], 3);
    EXPECT_EQ(Field(host.sent[0], 1), id);
    EXPECT_TRUE(dialogs.boxes().empty());
  }
}

TEST_F(LogOnTest, SubmitFromEntriesFourAndFiveSendsNothing) {
  for (int entry : {4, 5}) {
    Make();
    panel->SelectEntry(entry);
    panel->EdId.SetText("hero");
    panel->Submit();
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(state.LastLogOnId().empty());
  }
}

TEST_F(LogOnTest, ContinueWithATypedIdSendsAndReopensEmptiedFields) {
  panel->Show();
  panel->BtnContinueClick();
  panel->EdId.SetText("hero");
  panel->EdPass.SetText("pw");
  // The first call found an empty ID and opened the fields. Now an ID is present, so the same
  // handler submits it as a log-on and then opens the fields again, emptied.
  panel->BtnContinueClick();
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0][0], 3);
  EXPECT_TRUE(panel->EdId.visible());
  EXPECT_TRUE(panel->EdId.text().empty());
  EXPECT_TRUE(panel->EdPass.text().empty());
  EXPECT_TRUE(panel->EdId.HasFocus());
}

TEST_F(LogOnTest, HoverSwapsImagesWithoutMovingTheSelection) {
  panel->Show();
  InputEvent move;
  move.type = InputEvent::Type::kMouseMove;
  // Entry labels start at x 39, and entry 4 at y 354 inside the panel; the extra 10 puts the
  // pointer within the label.
  move.x = 39 + 10;
  move.y = 7 + 354 + 10;  // entry 4
  desktop.Dispatch(move);
  EXPECT_EQ(ImageOf(panel->ILBChange), 7);
  EXPECT_EQ(panel->selected_entry(), 2);
  move.y = 7 + 287 + 10;  // onto entry 2, the selected one
  desktop.Dispatch(move);
  // Moving to another entry restores the one just left: entry 4 goes from 7 back to 6 while entry
  // 2 takes 3.
  EXPECT_EQ(ImageOf(panel->ILBChange), 6);
  EXPECT_EQ(ImageOf(panel->ILBExitngAccount), 3);
  move.x = 600;
  desktop.Dispatch(move);
  EXPECT_EQ(ImageOf(panel->ILBExitngAccount), 2);  // normal even though selected
}

TEST_F(LogOnTest, ClickOnAnEntryRunsItsHandler) {
  panel->Show();
  InputEvent e;
  e.x = 39 + 10;
  e.y = 7 + 387 + 10;  // entry 5
  e.clicks = 1;
  e.type = InputEvent::Type::kMouseDown;
  desktop.Dispatch(e);
  e.type = InputEvent::Type::kMouseUp;
  desktop.Dispatch(e);
  EXPECT_TRUE(state.QuitRequested());
}

TEST_F(LogOnTest, RepliesSetTheStatusLine) {
  struct Case {
    uint8_t type;
    const char* text;
  };
  const Case cases[] = {{1, "ID is created."},           {3, "ID is existing already."},
                        {5, "Password is incorrect."},   {6, "There is no such ID."},
                        {7, "You are already on line."}, {8, "ID is deleted."},
                        {9, "Deleting ID is failed."},   {10, "There is no such ID."}};
  panel->Show();
  for (const Case& c : cases) {
    state.RememberLogOn("hero", "s3cret");
    Reply(c.type);
    EXPECT_EQ(panel->LbHelp.caption(), c.text);
    EXPECT_TRUE(panel->Visible());
    // The request ended without a log-on: nothing is kept for a server change.
    EXPECT_EQ(state.LastLogOnPassword(), "") << int(c.type);
    EXPECT_EQ(state.LastLogOnId(), "") << int(c.type);
  }
}

TEST_F(LogOnTest, TypesZeroTwoAndElevenChangeNothing) {
  panel->Show();
  panel->LbHelp.SetCaption("Wait a moment.");
  state.RememberLogOn("hero", "s3cret");
  for (uint8_t type : {0, 2, 11}) {
    Reply(type);
    EXPECT_EQ(state.LastLogOnPassword(), "s3cret");
    EXPECT_EQ(panel->LbHelp.caption(), "Wait a moment.");
    EXPECT_TRUE(panel->Visible());
    EXPECT_FALSE(state.QuitRequested());
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(host.player_name.empty());
  }
}

TEST_F(LogOnTest, AcceptedLogOnHidesThePanelAndShowsTheSession) {
  panel->Show();
  // The player's name comes from the ID field, since the reply is given no name here.
  panel->EdId.SetText("hero");
  Reply(4);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(host.player_name, "hero");
  EXPECT_EQ(host.shows, 1);
}

TEST_F(LogOnTest, AcceptedSilentLogOnClearsTheFlagAndLeavesThePanelAlone) {
  state.BeginReEnter();
  state.RememberLogOn("hero", "s3cret");
  panel->EdId.SetText("hero");
  Reply(4);
  EXPECT_FALSE(state.ReEnterPending());
  EXPECT_EQ(state.LastLogOnPassword(), "s3cret");  // kept for the next server change
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(host.player_name, "hero");
  EXPECT_EQ(host.shows, 0);
  EXPECT_EQ(host.hides, 0);
}

TEST_F(LogOnTest, VersionRejectionShowsTheBoxAndQuits) {
  web.site = "http://www.example.org/";
  Make();
  panel->Show();
  Reply(255);
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "The version is improper.");
  EXPECT_EQ(dialogs.boxes()[0].text,
            "Please download the new version of Varnholt at http://www.example.org/");
  EXPECT_TRUE(state.QuitRequested());
}

TEST_F(LogOnTest, StatusClearsTwoSecondsAfterTheFirstReply) {
  AdvanceTo(2000);  // the timer enabled at creation fires once and stops
  EXPECT_FALSE(panel->Timer1.enabled());
  AdvanceTo(10000);
  Reply(5);
  EXPECT_EQ(panel->LbHelp.caption(), "Password is incorrect.");
  // The second reply comes one second into the first one's two. The clock keeps running from
  // 10000, so the text goes at 12000 and not at 13000.
  AdvanceTo(11000);
  Reply(6);  // replaces the text, does not lengthen the time
  EXPECT_EQ(panel->LbHelp.caption(), "There is no such ID.");
  // One millisecond before the limit the text must still be there, which pins the time exactly.
  AdvanceTo(11999);
  EXPECT_EQ(panel->LbHelp.caption(), "There is no such ID.");
  AdvanceTo(12000);
  EXPECT_EQ(panel->LbHelp.caption(), "");
  EXPECT_FALSE(panel->Timer1.enabled());
}

TEST_F(LogOnTest, BackgroundComesFromTheJpegAndStaysBlackWithoutIt) {
  EXPECT_FALSE(panel->Image1.HasPicture());
  // Three bytes that are not a JPEG must give the same result as a missing file: no picture, and a
  // panel that still gets built.
  files.Put("nlogon.jpg", {1, 2, 3});
  Make();
  EXPECT_FALSE(panel->Image1.HasPicture());
  files.Put("nlogon.jpg", testing::EncodeJpeg(640, 465, 0, 0, 255));
  Make();
  ASSERT_TRUE(panel->Image1.HasPicture());
  EXPECT_EQ(panel->Image1.bitmap().width, 640);
}

}  // namespace
}  // namespace vh
