#include "core/input_fixture.h"

#include <string>
#include <vector>

namespace vh::testing {
namespace {

using KeyInputTest = InputTest;

TEST_F(KeyInputTest, TurnThenStep) {
  Me(10, 10, 0);
  Key(KeyCode::kLeft);
  EXPECT_EQ(MeNow().Dir, 6);  // turned at once
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({20, 6, 0})}));
  Wait();
  Key(KeyCode::kLeft);
  EXPECT_EQ(MeNow().X, 9);  // walked at once
  EXPECT_EQ(bottom.position, "9:10");
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({21, 6, 0, 10, 0, 10, 0})}));
}

TEST_F(KeyInputTest, DirectionKeysAndTheirDirections) {
  const std::vector<std::pair<KeyCode, uint16_t>> keys = {
      {KeyCode::kUp, 0},   {KeyCode::kPageUp, 1}, {KeyCode::kRight, 2}, {KeyCode::kPageDown, 3},
      {KeyCode::kDown, 4}, {KeyCode::kEnd, 5},    {KeyCode::kLeft, 6},  {KeyCode::kHome, 7}};
  Me(10, 10, 4);
  for (auto [key, dir] : keys) {
    SCOPED_TRACE(dir);
    world.manager->ApplyAction(kMe, 28, {}, {}, 10, 10, 4);  // facing south on (10, 10)
    RunFor(500);
    Key(key);
    // Facing that way already: a step; otherwise a turn.
    const std::vector<Bytes> expected =
        dir == 4 ? std::vector<Bytes>{Padded({21, 4, 0, 10, 0, 10, 0})}
                 : std::vector<Bytes>{Padded({20, static_cast<uint8_t>(dir), 0})};
    EXPECT_EQ(NewlySent(), expected);
  }
}

TEST_F(KeyInputTest, GameKeyGate) {
  Me(10, 10, 0);
  Key(KeyCode::kLeft);
  NewlySent();
  platform.fake_clock.Advance(100);
  Key(KeyCode::kLeft);
  Key(KeyCode::kK);
  EXPECT_TRUE(NewlySent().empty());
  EXPECT_FALSE(parts.log.Has("bottom.OpenChatEntry"));  // a gated key is not typed either
  EXPECT_EQ(MeNow().X, 10);
}

TEST_F(KeyInputTest, StepIntoWallIsNeitherSentNorShown) {
  world.Walls({{9, 10}});
  Me(10, 10, 6);
  Key(KeyCode::kLeft);
  EXPECT_TRUE(NewlySent().empty());
  EXPECT_EQ(MeNow().X, 10);
  EXPECT_EQ(bottom.position, "");
}

TEST_F(KeyInputTest, KeyWalkCancelsMouseAction) {
  Me(10, 10, 0);
  input->SetClick({ClickKind::kWalk, 20, 10});
  input->EdFocusKeyDown(KeyCode::kLeft, 0);
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);
}

struct GameKeyCase {
  KeyCode key;
  std::vector<Bytes> sent;
  std::string call;  // expected in the log, or empty
};

TEST_F(KeyInputTest, GameKeys) {
  const std::vector<GameKeyCase> cases = {
      {KeyCode::kC, {Padded({59, 67, 0})}, ""},      {KeyCode::kE, {Padded({72, 0, 0})}, ""},
      {KeyCode::kN, {Padded({48, 0, 0})}, ""},       {KeyCode::kQ, {Padded({70, 0, 0})}, ""},
      {KeyCode::kV, {Padded({10, 86, 0})}, ""},      {KeyCode::kW, {Padded({71, 0, 0})}, ""},
      {KeyCode::kZ, {}, "bottom.ToggleButtonPanel"}, {KeyCode::kComma, {Padded({31, 0, 0})}, ""},
      {KeyCode::kSpace, {Padded({23, 2, 0})}, ""},
  };
  Me(10, 10, 2);
  for (const GameKeyCase& c : cases) {
    SCOPED_TRACE(KeyNumber(c.key));
    Wait();
    parts.log.calls.clear();
    EXPECT_TRUE(input->EdFocusKeyDown(c.key, 0));
    EXPECT_EQ(NewlySent(), c.sent);
    if (!c.call.empty()) {
      EXPECT_TRUE(parts.log.Has(c.call));
    }
    EXPECT_TRUE(parts.log.Has("focus.ClearFocusEdit"));
    EXPECT_FALSE(parts.log.Has("bottom.OpenChatEntry"));
  }
}

TEST_F(KeyInputTest, NoticeKeyHidesAVisibleBoard) {
  Me(10, 10, 2);
  parts.notice.visible = true;
  Key(KeyCode::kN);
  EXPECT_TRUE(NewlySent().empty());
  EXPECT_FALSE(parts.notice.visible);
}

TEST_F(KeyInputTest, UnmappedKeysOpenTheChatEntry) {
  struct Case {
    bool own_character;
    uint8_t shift;
    bool opens;
  };
  const std::vector<Case> cases = {
      {true, 0, true}, {true, kCtrl, false}, {true, kShift, false}, {false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.own_character << " " << int{c.shift});
    if (c.own_character && main().PlayerId() == 0) Me(10, 10, 2);
    if (!c.own_character) main().SetPlayerId(99);
    Wait();
    parts.log.calls.clear();
    EXPECT_EQ(input->EdFocusKeyDown(KeyCode::kK, c.shift), !c.opens && c.own_character);
    EXPECT_EQ(parts.log.Has("bottom.OpenChatEntry"), c.opens);
    EXPECT_TRUE(NewlySent().empty());
  }
}

struct PanelKeyCase {
  const char* name;
  KeyCode key;
  uint8_t shift;
  std::vector<std::string> calls;
};

TEST_F(KeyInputTest, PanelAndToolKeysWorkWithoutCharacter) {
  bottom.reply = "/bob";
  bottom.last_whisper = "/ann";
  bottom.whisper = "/cid";
  const std::vector<PanelKeyCase> cases = {
      {"slot key", KeyCode::k3, 0, {"spell_book.SelectSpell 2"}},
      {"attributes", KeyCode::kA, 0, {"attributes.Show", "focus.FocusGameView"}},
      {"storage", KeyCode::kB, 0, {"inventory.ToggleStorage"}},
      {"inventory", KeyCode::kI, 0, {"inventory.ToggleInventory", "focus.FocusGameView"}},
      {"spell book", KeyCode::kM, 0, {"spell_book.ToggleSpellBook", "focus.FocusGameView"}},
      {"help page", KeyCode::kF1, 0, {"help.ToggleHelp"}},
      {"chat history", KeyCode::kF5, 0, {"help.ToggleChatHistory"}},
      {"life drug", KeyCode::kGrave, 0, {"inventory.UseLifeDrug"}},
      {"magic drug",
       KeyCode::kGrave,
       kShift,
       {"inventory.Drag on", "spell_book.Drag on", "inventory.UseMagicDrug"}},
      {"reply", KeyCode::kApostrophe, kCtrl, {"bottom.ChatText /bob ", "bottom.OpenChatEntry"}},
      {"last whisper",
       KeyCode::kApostrophe,
       kShift,
       {"inventory.Drag on", "spell_book.Drag on", "bottom.ChatText /ann ",
        "bottom.OpenChatEntry"}},
      {"plain apostrophe", KeyCode::kApostrophe, 0, {"bottom.OpenChatEntry"}},
      {"whisper list", KeyCode::kUp, kCtrl, {"bottom.OpenChatEntry", "bottom.ChatText /cid "}},
      {"whisper list down",
       KeyCode::kDown,
       kCtrl,
       {"bottom.OpenChatEntry", "bottom.ChatText /cid "}},
      {"input method key", KeyCode::kImeProcess, 0, {}},
  };
  for (const PanelKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    parts.log.calls.clear();
    EXPECT_TRUE(input->EdFocusKeyDown(c.key, c.shift));
    EXPECT_EQ(parts.log.calls, c.calls);
  }
  EXPECT_TRUE(NewlySent().empty());
}

TEST_F(KeyInputTest, ReplyWithoutSlashGivesJustTheSlash) {
  bottom.reply = "";
  Key(KeyCode::kApostrophe, kCtrl);
  EXPECT_TRUE(parts.log.Has("bottom.ChatText /"));
}

TEST_F(KeyInputTest, EscapeClosesWhatIsOpen) {
  parts.attributes.visible = true;
  parts.items.visible = true;
  spell_book.visible = true;
  help.visible = true;
  parts.notice.visible = true;
  Key(KeyCode::kEscape);
  EXPECT_EQ(parts.log.calls,
            (std::vector<std::string>{"scene.StopScrollText", "menu.Hide", "attributes.Hide",
                                      "inventory.ToggleInventory", "spell_book.ToggleSpellBook",
                                      "help.ToggleHelp", "notice.Hide"}));
  EXPECT_TRUE(main().State().RedrawRequested());
  parts.log.calls.clear();
  parts.items.visible = false;
  spell_book.visible = false;
  help.visible = false;
  Key(KeyCode::kEscape);
  EXPECT_EQ(parts.log.calls, (std::vector<std::string>{"scene.StopScrollText", "menu.Hide"}));
}

TEST_F(KeyInputTest, AltEnterSwitchesFullScreen) {
  Me(10, 10, 2);
  const bool before = platform.fake_display.FullScreen();
  EXPECT_TRUE(input->EdFocusKeyDown(KeyCode::kEnter, kAlt));
  EXPECT_NE(platform.fake_display.FullScreen(), before);
  EXPECT_TRUE(input->EdFocusKeyDown(KeyCode::kEnter, kAlt));
  EXPECT_EQ(platform.fake_display.FullScreen(), before);
  EXPECT_FALSE(parts.log.Has("bottom.OpenChatEntry"));
}

TEST_F(KeyInputTest, AltXLeavesAndCloses) {
  Me(10, 10, 2);
  Key(KeyCode::kX, kAlt);
  EXPECT_TRUE(main().Closed());
  EXPECT_EQ(Sent().back(), Padded({1, 0, 0}));
  EXPECT_EQ(main().PlayerId(), 0u);
}

TEST_F(KeyInputTest, XMinimises) {
  Key(KeyCode::kX);
  EXPECT_FALSE(platform.fake_display.Visible());
  EXPECT_FALSE(main().Closed());
}

// Enter and Escape are swallowed as characters, while an ordinary letter is passed on.
TEST_F(KeyInputTest, KeyPressSwallowsEnterAndEscape) {
  EXPECT_TRUE(input->EdFocusKeyPress(13));
  EXPECT_TRUE(input->EdFocusKeyPress(27));
  EXPECT_FALSE(input->EdFocusKeyPress('a'));
}

TEST_F(KeyInputTest, KeyUpWithoutShiftEndsDragging) {
  input->EdFocusKeyUp(KeyCode::kShift, kShift);
  EXPECT_TRUE(parts.log.calls.empty());
  input->EdFocusKeyUp(KeyCode::kShift, 0);
  EXPECT_EQ(parts.log.calls,
            (std::vector<std::string>{"inventory.Drag off", "spell_book.Drag off"}));
}

TEST_F(KeyInputTest, StrikeGate) {
  Me(10, 10, 2);
  // A direction of -1 strikes the way the character already faces, here 2.
  input->Strike(-1);
  platform.fake_clock.Advance(100);
  input->Strike(-1);
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({23, 2, 0})}));
  // That makes 170 ms since the accepted strike, enough for the gate, where 100 was not. The turn
  // and the strike go out together, turn first, so the strike already carries the new direction.
  platform.fake_clock.Advance(70);
  input->Strike(6);  // another way: a forced turn first
  EXPECT_EQ(MeNow().Dir, 6);
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({20, 6, 0}), Padded({23, 6, 0})}));
}

}  // namespace
}  // namespace vh::testing
