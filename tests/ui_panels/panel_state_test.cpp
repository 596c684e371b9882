// The message handling of the inventory, spell book and attributes panels, without controls.
#include "ui/panels/attribute_figures.h"
#include "ui/panels/inventory_state.h"
#include "ui/panels/spell_slots.h"
#include "ui_panels/panel_messages.h"

#include <gtest/gtest.h>

namespace vh::testing {
namespace {

using Area = InventoryChange::Area;

TEST(InventoryState, BagMessagesKeepTheRecordAndTheName) {
  InventoryState s;
  const InventoryChange c = s.ProcessMessage(BagItem(5, 12, 1, "Apple,a red apple"));
  EXPECT_EQ(c.area, Area::kBag);
  EXPECT_EQ(c.index, 5);
  EXPECT_EQ(s.BagIcon(5), 12);
  EXPECT_EQ(s.UseKind(5), 1);
  // The hint is the text before the comma, or the whole text when there is none.
  EXPECT_EQ(s.BagHint(5), "Apple");
  EXPECT_TRUE(s.SlotOccupied(5));
  s.ProcessMessage(BagItem(6, 3, 0, "Stone without comma"));
  EXPECT_EQ(s.BagHint(6), "Stone without comma");

  // Message 24 carries the slot in two bytes, where message 23 uses one.
  s.ProcessMessage(InMessage(24).U16(5));
  EXPECT_FALSE(s.SlotOccupied(5));
  EXPECT_EQ(s.BagHint(5), "");
  EXPECT_EQ(s.BagIcon(5), 0);
  // Slots out of range change nothing.
  EXPECT_EQ(s.ProcessMessage(BagItem(24, 1, 1, "x")).area, Area::kNone);
  // The low byte of 0x0106 is 6, so an index cut to one byte would empty slot 6, which the next
  // check finds still filled.
  EXPECT_EQ(s.ProcessMessage(InMessage(24).U16(0x0106)).area, Area::kNone);
  EXPECT_TRUE(s.SlotOccupied(6));
}

TEST(InventoryState, AShorterRecordLeavesNothingOfTheLongerOne) {
  InventoryState s;
  s.ProcessMessage(BagItem(2, 7, 3, "Long sword of the north,a blade"));
  // A message that ends right after the icon: the old description must not survive.
  s.ProcessMessage(InMessage(23).U8(2).U16(9));
  // Occupancy needs the text, not just an icon: icon 9 did arrive here. The kind does not decide
  // it either, since the stone of kind 0 in the test above counts as occupied.
  EXPECT_FALSE(s.SlotOccupied(2));
  EXPECT_EQ(s.UseKind(2), 0);
  EXPECT_EQ(s.BagHint(2), "");
  // The type, the slot and the two icon bytes take up bytes 0 to 3, so everything from byte 4 on
  // was absent from the message and must read as 0.
  for (size_t i = 4; i < kBagRecordSize; ++i) ASSERT_EQ(s.Record(2)[i], 0) << i;
}

TEST(InventoryState, AnOversizedDescriptionIsEmpty) {
  InventoryState s;
  // The length field claims 4094 bytes though only 7 follow. The text is dropped whole rather than
  // cut to what is there.
  s.ProcessMessage(InMessage(23).U8(1).U16(4).U8(1).LongWord(4094, "Apple,x"));
  EXPECT_EQ(s.BagHint(1), "");
}

TEST(InventoryState, UseKindsMapToTheirRequests) {
  struct Case {
    uint8_t kind;
    int type;  // -1: nothing sent
  };
  // Kind 2 shares request 30 with kinds 9 to 11, while 3, 4 and 8 between them give 34, so the
  // mapping is not one rising run of ranges.
  const Case cases[] = {{0, -1}, {1, 29},  {2, 30},  {3, 34},  {4, 34},  {8, 34},
                        {9, 30}, {10, 30}, {11, 30}, {12, -1}, {255, -1}};
  for (const Case& c : cases) {
    InventoryState s;
    s.ProcessMessage(BagItem(7, 1, c.kind, "Thing,x"));
    const std::optional<OutMessage> m = s.UseRequest(7);
    if (c.type < 0) {
      EXPECT_FALSE(m) << int(c.kind);
    } else {
      ASSERT_TRUE(m) << int(c.kind);
      EXPECT_EQ(Bytes(*m), Bytes({static_cast<uint8_t>(c.type), 7, 0})) << int(c.kind);
    }
  }
  // Neither index is a bag slot, so the result must be empty without a record being read.
  EXPECT_FALSE(InventoryState().UseRequest(-1));
  EXPECT_FALSE(InventoryState().UseRequest(24));
}

TEST(InventoryState, TheHighestDrugSlotWins) {
  InventoryState s;
  s.ProcessMessage(BagItem(3, 1, 2, "LIFE DRUG,small"));
  s.ProcessMessage(BagItem(17, 1, 2, "Big LIFE DRUG,large"));
  s.ProcessMessage(BagItem(20, 1, 2, "life drug,lower case"));
  s.ProcessMessage(BagItem(21, 1, 2, "Note,LIFE DRUG recipe"));
  // The match is case-sensitive and may lie anywhere in the hint. Slot 17 therefore counts, slot
  // 20 fails on its case, and slot 21 has the words only behind its comma, outside the hint. Of
  // the remaining slots 3 and 17 the higher is returned; -1 means no match.
  EXPECT_EQ(s.FindByName(kLifeDrug), 17);
  EXPECT_EQ(s.FindByName(kMagicDrug), -1);
}

TEST(InventoryState, EquipmentColourClasses) {
  InventoryState s;
  s.ProcessMessage(InMessage(21).U8(3).Field("Chain mail", 32).U8(2).U16(9));
  EXPECT_EQ(s.Wear(3).hint, "Chain mail");
  EXPECT_TRUE(s.Wear(3).has_image);
  // The byte after the 32-byte name is the colour class: class 2 gives this fill, and class 1
  // gives 0x001F further down.
  EXPECT_EQ(s.Wear(3).fill, 0x03E0);
  // A class above 3 keeps the fill; icon 0 shows nothing on black.
  s.ProcessMessage(InMessage(21).U8(3).Field("Plate", 32).U8(4).U16(10));
  EXPECT_EQ(s.Wear(3).fill, 0x03E0);
  EXPECT_EQ(s.Wear(3).icon, 10);
  s.ProcessMessage(InMessage(22).U16(3));
  EXPECT_FALSE(s.Wear(3).has_image);
  EXPECT_EQ(s.Wear(3).fill, 0);
  EXPECT_EQ(s.Wear(3).hint, "");
  // A name filling the whole field has no terminator.
  s.ProcessMessage(InMessage(21).U8(0).Field(std::string(32, 'h'), 32).U8(1).U16(2));
  // Reading has to stop at the field's width; running on would take the colour class byte into the
  // name.
  EXPECT_EQ(s.Wear(0).hint, std::string(32, 'h'));
  EXPECT_EQ(s.Wear(0).fill, 0x001F);
  EXPECT_EQ(s.ProcessMessage(InMessage(21).U8(6).Field("x", 32).U8(1).U16(2)).area, Area::kNone);
}

TEST(InventoryState, MenusNeedWhatTheyActOn) {
  InventoryState s;
  s.ProcessMessage(BagItem(4, 1, 1, "Apple,x"));
  // A selected slot is not enough: the bag requests also need an item in it.
  s.SelectedSlot = 5;  // empty
  EXPECT_FALSE(s.BagDrop());
  EXPECT_FALSE(s.BagUse());
  s.SelectedSlot = 4;
  EXPECT_EQ(Bytes(*s.BagDrop()), Bytes({32, 4, 0}));
  EXPECT_EQ(Bytes(*s.BagSell()), Bytes({53, 4, 0}));
  EXPECT_EQ(Bytes(*s.BagEntrust()), Bytes({54, 4, 0}));
  EXPECT_EQ(Bytes(*s.BagIdentify()), Bytes({55, 4, 0}));
  EXPECT_EQ(Bytes(*s.BagFix()), Bytes({56, 4, 0}));
  EXPECT_EQ(Bytes(*s.BagUse()), Bytes({29, 4, 0}));
  // No equipment or storage slot is hovered in a new state, so these three have nothing to act on.
  EXPECT_FALSE(s.WearTakeOff());
  EXPECT_FALSE(s.WearIdentify());
  EXPECT_FALSE(s.StorageFind());
  // This request is static and names no slot; its two argument bytes are 0.
  EXPECT_EQ(Bytes(InventoryState::WearFixAll()), Bytes({60, 0, 0}));
  s.HoveredWear = 2;
  s.HoveredStorage = 11;
  // Unlike the bag requests, these need only the hovered index. No equipment or storage message
  // has been handled here, yet the requests are made.
  EXPECT_EQ(Bytes(*s.WearTakeOff()), Bytes({35, 2, 0}));
  EXPECT_EQ(Bytes(*s.WearIdentify()), Bytes({51, 2, 0}));
  EXPECT_EQ(Bytes(*s.StorageFind()), Bytes({58, 11, 0}));
}

TEST(InventoryState, StorageSlots) {
  InventoryState s;
  s.ProcessMessage(InMessage(49).U8(11).U16(6).U8(0).Word("Ring,gold"));
  EXPECT_EQ(s.Storage(11).hint, "Ring");
  EXPECT_TRUE(s.Storage(11).has_image);
  s.ProcessMessage(InMessage(49).U8(10).U16(0).U8(0).Word("Ghost,x"));
  // Icon 0 leaves the slot without an image even when a name comes with it.
  EXPECT_FALSE(s.Storage(10).has_image);
  // Message 50 carries its index in one byte.
  s.ProcessMessage(InMessage(50).U8(11).U8(1));
  // Taken together with the byte behind it, the index would be 0x010B, or 267, which is no slot,
  // and slot 11 would stay filled.
  EXPECT_EQ(s.Storage(11).hint, "");
  EXPECT_FALSE(s.Storage(11).has_image);
  EXPECT_EQ(s.ProcessMessage(InMessage(49).U8(12).U16(6).U8(0).Word("x")).area, Area::kNone);
}

TEST(SpellSlots, HintsAndRecords) {
  SpellSlots s;
  EXPECT_EQ(s.ProcessMessage(Spell(9, 3, 3, 14, "Fire,burns")), 9);
  // The hint joins the name before the comma and the spell's number with a colon.
  EXPECT_EQ(s.Hint(9), "Fire:3");
  EXPECT_EQ(s.Icon(9), 14);
  EXPECT_EQ(s.TargetKind(9), 3);
  s.ProcessMessage(InMessage(25).U8(1).U8(4).U8(7).U16(2).U16(0).LongWord(4094, "Ice,x"));
  // The oversized text counts as empty, but the number is still appended, so the hint is a bare
  // colon and 7.
  EXPECT_EQ(s.Hint(1), ":7");
  // A shorter record after a longer one.
  s.ProcessMessage(InMessage(25).U8(9).U8(2));
  EXPECT_EQ(s.Number(9), 0);
  EXPECT_EQ(s.Icon(9), 0);
  // This message ends after the target kind at byte 2, so the rest of the record has to be
  // cleared.
  for (size_t i = 3; i < kSpellRecordSize; ++i) ASSERT_EQ(s.Record(9)[i], 0) << i;
  EXPECT_EQ(s.ProcessMessage(InMessage(26).U16(1)), 1);
  // An emptied slot gives no hint at all, not a colon and 0.
  EXPECT_EQ(s.Hint(1), "");
  EXPECT_EQ(s.Number(1), 0);
  // Slots run from 0 to 39; -1 reports that no slot changed.
  EXPECT_EQ(s.ProcessMessage(Spell(40, 3, 3, 14, "Fire,x")), -1);
  EXPECT_EQ(s.ProcessMessage(InMessage(26).U16(40)), -1);
  EXPECT_FALSE(s.DeleteRequest());
  s.HoveredSpell = 39;
  // Slot 39 was never filled, so the request depends on the hovered index alone.
  EXPECT_EQ(Bytes(*s.DeleteRequest()), Bytes({73, 39, 0}));
  EXPECT_EQ(Bytes(SpellSlots::MoveRequest(0, 39)), Bytes({38, 0, 0, 39, 0}));
}

TEST(AttributeFigures, GoldAndExperienceLines) {
  struct Step {
    uint8_t type;
    int32_t value;
    const char* line;  // null: no line
  };
  // All steps run on one object, so each amount is the difference from the step before: 250 after
  // 100 gives 150. The subtraction needs more than 32 bits, as going from 50 to INT32_MIN is a
  // drop of 2147483698. Unchanged gold gives no line, while unchanged experience reports an
  // increase of 0 and a loss shows as a negative increase.
  const Step steps[] = {
      {18, 100, "Increased by $100."},
      {18, 250, "Increased by $150."},
      {18, 250, nullptr},
      {18, 50, "Decreased by $200."},
      {18, INT32_MIN, "Decreased by $2147483698."},
      // "-2147483648" is longer than 10 characters: it reads as 0.
      {18, INT32_MAX, "Increased by $2147483647."},
      {18, -1000, "Decreased by $2147484647."},
      {19, 1000, "Experience value increased by 1000."},
      {19, 1000, "Experience value increased by 0."},
      {19, 400, "Experience value increased by -600."},
      {19, INT32_MIN, "Experience value increased by -2147484048."},
  };
  AttributeFigures f;
  for (const Step& s : steps) {
    const FigureEffects e = f.ProcessMessage(InMessage(s.type).U32(static_cast<uint32_t>(s.value)));
    if (s.line == nullptr) {
      EXPECT_FALSE(e.chat) << s.value;
      continue;
    }
    ASSERT_TRUE(e.chat) << s.value;
    EXPECT_EQ(e.chat->text, s.line);
    EXPECT_EQ(e.chat->fore, s.type == 18 ? kGoldLineColor : kExperienceLineColor);
    EXPECT_EQ(e.chat->back, 0);
  }
  EXPECT_EQ(f.Caption(Figure::kGold), "-1000");
}

TEST(AttributeFigures, ANewSessionSetsTheBaselineSilently) {
  AttributeFigures f;
  f.ProcessMessage(InMessage(18).U32(5000));
  f.ProcessMessage(InMessage(19).U32(90000));
  // After this call the next gold and the next experience message each set a new starting value
  // without a line. The two are tracked apart: the gold message does not use up the silence of the
  // experience message.
  f.StartNewSession();
  EXPECT_FALSE(f.ProcessMessage(InMessage(18).U32(20)).chat);
  EXPECT_FALSE(f.ProcessMessage(InMessage(19).U32(30)).chat);
  EXPECT_EQ(f.ProcessMessage(InMessage(18).U32(25)).chat->text, "Increased by $5.");
  EXPECT_EQ(f.ProcessMessage(InMessage(19).U32(31)).chat->text, "Experience value increased by 1.");
  // Message 15 brings the new character's figures: the next change counts from them.
  f.StartNewSession();
  f.ProcessMessage(InMessage(15).Field("Mage", 32).U8(4).U32(700).U32(900).U32(60));
  // The last field of message 15 was gold 60, so this first gold message already reports 70 - 60 =
  // 10.
  EXPECT_EQ(f.ProcessMessage(InMessage(18).U32(70)).chat->text, "Increased by $10.");
}

TEST(AttributeFigures, FiguresAndRaiseButtons) {
  AttributeFigures f;
  // The first message turns the second values into "+": LbPoint starts as "1".
  f.ProcessMessage(InMessage(16).U16(30));
  EXPECT_EQ(f.Caption(Figure::kCSpeed), "+");
  EXPECT_EQ(f.Life, 30);
  InMessage m20(20);
  // The order is fixed by position: maximum life is second, maximum mana fourth, strength fifth,
  // its second value ninth, damage fifteenth and the points left come last.
  for (uint16_t v : {40, 60, 10, 20, 12, 13, 14, 15, 22, 23, 24, 25, 5, 6, 7, 2}) m20.U16(v);
  FigureEffects e = f.ProcessMessage(m20);
  EXPECT_TRUE(e.show_panel);
  EXPECT_TRUE(e.redraw_gauges);
  EXPECT_EQ(f.MaxLife, 60);
  EXPECT_EQ(f.MaxMana, 20);
  EXPECT_EQ(f.Caption(Figure::kStrength), "12");
  EXPECT_EQ(f.Caption(Figure::kDamage), "7");
  EXPECT_EQ(f.Caption(Figure::kPoint), "2");
  // While points are left the plus sign stands in place of the second value, which is 22 here.
  EXPECT_EQ(f.Caption(Figure::kCStrength), "+");
  EXPECT_EQ(Bytes(*f.RaiseRequest(Figure::kCSpeed)), Bytes({46, 0, 0}));
  // Only the second figures act as raise buttons; the plain strength figure gives no request even
  // with points left.
  EXPECT_FALSE(f.RaiseRequest(Figure::kStrength));
  // No points left: the second values show, and clicking them sends nothing.
  InMessage spent(20);
  for (uint16_t v : {40, 60, 10, 20, 12, 13, 14, 15, 22, 23, 24, 25, 5, 6, 7, 0}) spent.U16(v);
  e = f.ProcessMessage(spent);
  EXPECT_FALSE(e.show_panel);
  EXPECT_EQ(f.Caption(Figure::kCStrength), "22");
  EXPECT_FALSE(f.RaiseRequest(Figure::kCStrength));

  f.ProcessMessage(
      InMessage(15).Field("Knight", 32).U8(200).U32(123).U32(456).U32(static_cast<uint32_t>(-5)));
  EXPECT_EQ(f.Caption(Figure::kTrade), "Knight");
  // 200 does not fit a signed byte, so the level must be read as unsigned, whereas the four bytes
  // of gold are signed.
  EXPECT_EQ(f.Caption(Figure::kLevel), "200");
  EXPECT_EQ(f.Caption(Figure::kNextLevel), "456");
  EXPECT_EQ(f.Caption(Figure::kGold), "-5");
}

TEST(AttributeFigures, FreeLines) {
  struct Case {
    const char* text;
    const char* lines[4];
  };
  const Case cases[] = {
      {"a,b", {"a", "b", "", ""}},
      {"a,b,c,d,e,f", {"a", "b", "c", "d"}},
      {",,x", {"", "", "x", ""}},
      {"", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    AttributeFigures f;
    // All four lines are filled first, so that any line the next message fails to replace or clear
    // would still read "old". Missing parts become empty and parts after the fourth are dropped.
    f.ProcessMessage(InMessage(65).Word("old,old,old,old"));
    f.ProcessMessage(InMessage(65).Word(c.text));
    EXPECT_EQ(f.Caption(Figure::kAttrib1), c.lines[0]) << c.text;
    EXPECT_EQ(f.Caption(Figure::kAttrib2), c.lines[1]) << c.text;
    EXPECT_EQ(f.Caption(Figure::kAttrib3), c.lines[2]) << c.text;
    EXPECT_EQ(f.Caption(Figure::kAttrib4), c.lines[3]) << c.text;
  }
  AttributeFigures f;
  f.ProcessMessage(InMessage(65).Word("a,b"));
  f.ProcessMessage(InMessage(65).LongWord(4094, "x,y"));
  // An oversized text clears the lines instead of leaving the earlier "a" in place.
  EXPECT_EQ(f.Caption(Figure::kAttrib1), "");
}

}  // namespace
}  // namespace vh::testing
