#include "core/client_fixture.h"

#include <string>

namespace vh::testing {
namespace {

class HandlerTest : public ClientTest {
 protected:
  void SetUp() override { MakeClient(); }
  // Appends the 13 appearance bytes: the kind, then 1 to 12, so each later byte equals its own
  // position. A skipped or swapped read then shows up as a wrong number, as with Parts[0] == 1 and
  // SpellSpan == 12. The message is passed and returned by value so that calls can be nested and
  // chained.
  OutMessage Look(OutMessage m, uint8_t kind) {
    m.U8(kind);
    for (int i = 1; i < 13; ++i) m.U8(static_cast<uint8_t>(i));
    return m;
  }
  // Appends the nine visual bytes 100 to 108, a range apart from the one Look uses, so a handler
  // that starts reading too early or too late is noticed. LightClass comes first with 100 and
  // MoveMode last with 108.
  OutMessage Visual(OutMessage m) {
    for (int i = 0; i < 9; ++i) m.U8(static_cast<uint8_t>(100 + i));
    return m;
  }
  OutMessage EnterMap(const std::string& map_text) {
    OutMessage m(27);
    // These fields return in the expected calls as darkness 3, player 77, direction 4 and cell
    // 12,34; the second U32 is not checked.
    m.U8(3).U32(77).U32(0).U16(4).U16(12).U16(34);
    m = Visual(Look(m, 0));
    m.U8(1).WordString(map_text);
    return m;
  }
};

TEST_F(HandlerTest, ChatLine) {
  Dispatch(OutMessage(13).U16(0x7FFF).U16(0x001F).WordString("hello"));
  ASSERT_EQ(parts.bottom.lines.size(), 1u);
  EXPECT_EQ(parts.bottom.lines[0].text, "hello");
  EXPECT_EQ(parts.bottom.lines[0].fore, 0x7FFF);
  EXPECT_EQ(parts.bottom.lines[0].back, 0x001F);
}

TEST_F(HandlerTest, EnterMapInOrder) {
  parts.click.order.Action = ClickKind::kWalkAndStrike;
  Dispatch(EnterMap("Town.map,Old Town,extra"));
  EXPECT_EQ(parts.log.calls,
            (std::vector<std::string>{"scene.StopScrollText", "menu.Hide", "scene.SetDarkness 3",
                                      "manager.ChangeMap map\\Town.map", "manager.SightMode 1",
                                      "manager.AddOwnCharacter I 77 4 12 34",
                                      "bottom.Position 12:34", "bottom.Map Old Town"}));
  EXPECT_EQ(main().PlayerId(), 77u);
  EXPECT_EQ(parts.click.order.Action, ClickKind::kNone);
  EXPECT_EQ(parts.manager.last_look.Parts[0], 1);
  EXPECT_EQ(parts.manager.last_visual.LightClass, 100);
  EXPECT_EQ(parts.manager.last_visual.MoveMode, 108);
}

// Without a comma the whole text is the file name, and the label is still set, to an empty string,
// so the name of the previous map cannot stay on show.
TEST_F(HandlerTest, EnterMapWithoutCommaLeavesTheMapLabelEmpty) {
  Dispatch(EnterMap("Cave.map"));
  EXPECT_TRUE(parts.log.Has("manager.ChangeMap map\\Cave.map"));
  EXPECT_TRUE(parts.log.Has("bottom.Map "));
  EXPECT_EQ(parts.bottom.map, "");
}

TEST_F(HandlerTest, ObjectActionsPassTheirFields) {
  main().SetPlayerId(77);
  parts.click.order.Action = ClickKind::kWalk;
  Dispatch(OutMessage(28).U32(5).U16(2).U16(10).U16(11));
  EXPECT_EQ(parts.click.order.Action,
            ClickKind::kWalk);  // another object's place keeps the mouse action
  Dispatch(OutMessage(28).U32(77).U16(2).U16(10).U16(11));
  EXPECT_EQ(parts.click.order.Action, ClickKind::kNone);
  Dispatch(OutMessage(33).U32(5).U16(6).U16(99));
  Dispatch(OutMessage(35).U32(5).U8(40));
  EXPECT_EQ(parts.manager.last_params.FlashLevel, 40);
  Dispatch(OutMessage(37).U32(5).U8(9));
  EXPECT_EQ(parts.manager.last_params.EffectNumber, 9);
  Dispatch(OutMessage(60).U32(5).U8(3));
  EXPECT_EQ(parts.manager.last_params.AnimationNumber, 3);
  EXPECT_EQ(parts.log.With("manager.ApplyAction"),
            (std::vector<std::string>{
                "manager.ApplyAction 5 28 10 11 2", "manager.ApplyAction 77 28 10 11 2",
                "manager.ApplyAction 5 33 0 0 6", "manager.ApplyAction 5 35 0 0 0",
                "manager.ApplyAction 5 37 0 0 0", "manager.ApplyAction 5 60 0 0 0"}));
  EXPECT_EQ(parts.manager.last_look, TAppearance{});
}

// The message names the cell the step starts from, and the label shows the one it leads to. East
// of 10,11 is 11:11; north-west takes one off both, giving 9:10. Another object's step leaves the
// label alone.
TEST_F(HandlerTest, StepOfThePlayerMovesThePositionLabel) {
  main().SetPlayerId(77);
  Dispatch(OutMessage(31).U32(5).U16(2).U16(10).U16(11));
  EXPECT_EQ(parts.bottom.position, "");
  Dispatch(OutMessage(31).U32(77).U16(2).U16(10).U16(11));  // east
  EXPECT_EQ(parts.bottom.position, "11:11");
  Dispatch(OutMessage(31).U32(77).U16(7).U16(10).U16(11));  // north-west
  EXPECT_EQ(parts.bottom.position, "9:10");
}

TEST_F(HandlerTest, SpeechGoesToTheObjectAndTheChat) {
  Dispatch(OutMessage(32).U32(5).U8(0).WordString("Hi there"));
  EXPECT_EQ(parts.manager.last_params.Text, "Hi there");
  ASSERT_EQ(parts.bottom.lines.size(), 1u);
  // Speech brings no colour pair as message 13 does, so the handler supplies it: 29 in each of
  // three five-bit fields, on 0.
  EXPECT_EQ(parts.bottom.lines[0].fore, (29 << 10) | (29 << 5) | 29);
  EXPECT_EQ(parts.bottom.lines[0].back, 0);
}

TEST_F(HandlerTest, AppearanceChangeAndVisualState) {
  Dispatch(Look(OutMessage(38).U32(5), 1).WordString("New name:x"));
  EXPECT_EQ(parts.manager.last_look.SpriteKind, 1);
  EXPECT_EQ(parts.manager.last_look.SpellSpan, 12);
  EXPECT_EQ(parts.manager.last_params.Text, "New name:x");
  Dispatch(Visual(OutMessage(52).U32(5)));
  EXPECT_EQ(parts.manager.last_params.VisualState.Translucency, 101);
  // The appearance left by message 38 must not be carried over into 52, which has none.
  EXPECT_EQ(parts.manager.last_look, TAppearance{});
}

// The first appearance byte picks the manager call: 0 and 1 add a character, 2 an item, which has
// no direction, and 4 a standing spell, which has no name. Kinds 3 and 200 add nothing, hence six
// messages but four calls.
TEST_F(HandlerTest, AddObjectByKind) {
  auto add = [&](uint8_t kind) {
    Dispatch(Visual(Look(OutMessage(29).U32(9).U16(3).U16(4).U16(5), kind))
                 .WordString("Bob :the smith"));
  };
  add(0);
  add(1);
  add(2);
  add(3);
  add(4);
  add(200);
  EXPECT_EQ(parts.log.calls,
            (std::vector<std::string>{
                "manager.AddCharacter Bob 9 3 4 5", "manager.AddCharacter Bob 9 3 4 5",
                "manager.AddItem Bob 9 4 5", "manager.AddStandingSpell 9 3 4 5"}));
  EXPECT_EQ(parts.manager.last_look.SpriteKind, 4);
}

// The shortened name is not all the manager gets: the text behind the colon is passed along as
// well.
TEST_F(HandlerTest, AddObjectKeepsTheFullText) {
  Dispatch(Visual(Look(OutMessage(29).U32(9).U16(3).U16(4).U16(5), 2)).WordString("Axe :sharp"));
  EXPECT_EQ(parts.manager.last_text, "Axe :sharp");
  EXPECT_EQ(parts.manager.last_visual.AnimationSet, 107);
}

TEST_F(HandlerTest, RemoveMovingSpellNpcMonster) {
  // The highest id checks that ids stay unsigned all the way; a signed one would be logged as -1.
  Dispatch(OutMessage(30).U32(0xFFFFFFFF));
  Dispatch(Look(OutMessage(40).U32(8).U16(20).U16(21), 4).U8(1).U8(2).U8(3).U8(4));
  OutMessage npc = Look(OutMessage(58).U32(6).U16(2).U16(3).U16(4), 10).U16(150);
  // The 20 table bytes run from 50 to 69, so index 19 must hold 69. Unlike the objects of message
  // 29, an NPC keeps its name uncut, colon included.
  for (int i = 0; i < 20; ++i) npc.U8(static_cast<uint8_t>(50 + i));
  npc.WordString("Guard :not cut");
  Dispatch(npc);
  EXPECT_EQ(parts.manager.last_table[19], 69);
  OutMessage monster = Look(OutMessage(61).U32(7).U16(2).U16(3).U16(4), 11).U16(90);
  for (int i = 0; i < 20; ++i) monster.U8(0);
  Dispatch(monster.WordString("Rat"));
  EXPECT_EQ(parts.log.calls,
            (std::vector<std::string>{
                "manager.RemoveById 4294967295", "manager.AddMovingSpell 8 20 21 1 2 3 4",
                "manager.AddNpc Guard :not cut 6 2 3 4 150", "manager.AddMonster Rat 7 2 3 4 90"}));
}

TEST_F(HandlerTest, SendIntervalDarknessSightSound) {
  Dispatch(OutMessage(51).U16(200));
  EXPECT_EQ(main().Session().Net().SendInterval, 200u);
  Dispatch(OutMessage(57).U16(6));
  Dispatch(OutMessage(67).U8(2).U8(1));
  Dispatch(OutMessage(55).U8(9).U32(0).U16(12));
  Dispatch(OutMessage(64).U16(3));
  Dispatch(OutMessage(56).U8(0).U32(0).U16(2));
  Dispatch(OutMessage(62).U32(1));
  EXPECT_EQ(parts.log.calls,
            (std::vector<std::string>{"scene.SetDarkness 6", "scene.SetDarkness 2",
                                      "manager.SightMode 1", "sound.PlayEffect 12",
                                      "sound.PlayEffect 3", "sound.PlayMusic 56", "menu.Show 1"}));
}

TEST_F(HandlerTest, LibraryChange) {
  Dispatch(OutMessage(53).WordString("QDTIL.TIL,qdObj.obj"));
  Dispatch(OutMessage(53).WordString(","));
  Dispatch(OutMessage(53).WordString(""));
  EXPECT_TRUE(parts.log.calls.empty());
  Dispatch(OutMessage(53).WordString("cave.til,qdobj.obj"));
  EXPECT_EQ(main().Handlers().CurTileLib(), "cave.til");
  Dispatch(OutMessage(53).WordString(",cave.obj,ignored"));
  EXPECT_EQ(main().Handlers().CurObjLib(), "cave.obj");
  EXPECT_EQ(parts.log.calls,
            (std::vector<std::string>{"libraries.Tile cave.til", "libraries.Object cave.obj"}));
}

TEST_F(HandlerTest, ServerNamesLeavingTheDataFolderAreIgnored) {
  Dispatch(OutMessage(53).WordString("..\\..\\etc\\x.til,/etc/y.obj"));
  Dispatch(OutMessage(54).WordString("..\\secret.txt"));
  Dispatch(OutMessage(54).WordString("c:\\autoexec.bat"));
  EXPECT_TRUE(parts.log.calls.empty());
  EXPECT_EQ(main().Handlers().CurTileLib(), "qdtil.til");
  EXPECT_EQ(main().Handlers().CurObjLib(), "qdobj.obj");
}

TEST_F(HandlerTest, ScrollPageHidesTheVisiblePanels) {
  parts.items.visible = true;
  parts.help.visible = true;
  Dispatch(OutMessage(54).WordString("scroll\\page1.txt"));
  // Only panels that are visible get a Hide, and they get it before the page starts.
  EXPECT_EQ(parts.log.calls, (std::vector<std::string>{"items.Hide", "help.Hide",
                                                       "scene.StartScrollText scroll\\page1.txt"}));
}

TEST_F(HandlerTest, FollowOrder) {
  platform.fake_clock.Set(5000);
  Dispatch(OutMessage(63).U16(40).U16(41));
  EXPECT_TRUE(main().Handlers().Follow().Pending);
  EXPECT_EQ(main().Handlers().Follow().Start, 5000u);
  EXPECT_EQ(main().Handlers().Follow().X, 40);
  EXPECT_EQ(main().Handlers().Follow().Y, 41);
}

TEST_F(HandlerTest, AddressQueryIsAnsweredWith254) {
  client->Start();
  Step();
  // Drops what the start has written, so that only the answer is left to look at.
  socket().ClearWritten();
  Dispatch(OutMessage(252));
  Step();
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), Padded({254, 9, 0, '1', '2', '7', '.', '0', '.', '0', '.', '1'}));
}

TEST_F(HandlerTest, NetStateAnswerShowsMillisecondsRightAligned) {
  platform.fake_clock.Set(1000);
  main().Session().TimerNetStateTimer();
  main().Tick().Timer1Timer();  // the probe goes out now
  ASSERT_EQ(main().Session().Net().PingSentAt, 1000u);
  platform.fake_clock.Advance(87);
  Dispatch(OutMessage(253));
  EXPECT_EQ(parts.bottom.net_state, "   87");
  platform.fake_clock.Advance(123456);
  Dispatch(OutMessage(253));
  EXPECT_EQ(parts.bottom.net_state, "123543");
}

// Reading past the end of a message gives zeros and empty strings, and the handler still runs to
// its end with them.
TEST_F(HandlerTest, ShortMessagesReadZeroFields) {
  main().SetPlayerId(0);
  Dispatch(OutMessage(27));
  EXPECT_TRUE(parts.log.Has("manager.AddOwnCharacter I 0 0 0 0"));
  EXPECT_TRUE(parts.log.Has("manager.ChangeMap map\\"));
  Dispatch(OutMessage(13));
  EXPECT_EQ(parts.bottom.lines.back().text, "");
}

}  // namespace
}  // namespace vh::testing
