// The inventory, spell book and attributes panels driven through the desktop with real events.
#include "ui/toolkit/edit.h"
#include "ui_panels/character_panels_fixture.h"

namespace vh::testing {
namespace {

using Sent = std::vector<std::vector<uint8_t>>;

TEST_F(CharacterPanelsTest, ABagItemShowsAndIsUsedByDoubleClick) {
  // The text holds the name and a description separated by a comma; the part before the comma
  // becomes the hint and the profile text.
  items->ProcessMessage(BagItem(5, 12, 1, "Apple,a red apple"));
  items->ProcessMessage(BagItem(6, 3, 0, "Pebble"));
  items->Show();
  EXPECT_EQ(ItemOf(items->BagLabel(5).Image()), 12);
  EXPECT_EQ(items->BagLabel(5).hint(), "Apple");
  EXPECT_EQ(items->BagLabel(6).hint(), "Pebble");
  Move(Bag(5));
  EXPECT_EQ(host.profile, "Apple");
  EXPECT_EQ(items->SelectedSlot(), 5);
  DoubleClick(Bag(5));
  // A sent message is the type byte followed by the slot in two bytes, low byte first: type 29,
  // slot 5. The first click of the double-click adds nothing.
  EXPECT_EQ(host.sent, (Sent{{29, 5, 0}}));
  // Kind 0 uses nothing; nor does an empty slot.
  DoubleClick(Bag(6));
  DoubleClick(Bag(7));
  EXPECT_EQ(host.sent.size(), 1u);
  // The panel's background resets what the menus act on.
  Move({505, 5});
  EXPECT_EQ(items->SelectedSlot(), -1);
}

TEST_F(CharacterPanelsTest, EmptyingASlotTakesItsPictureAndName) {
  items->ProcessMessage(BagItem(2, 9, 3, "Long sword of the north,a blade"));
  // Only the slot and the picture number are sent, with no kind and no text. The name of the sword
  // must not survive from the message before.
  items->ProcessMessage(InMessage(23).U8(2).U16(4));  // shorter than the last one
  EXPECT_EQ(ItemOf(items->BagLabel(2).Image()), 4);
  EXPECT_EQ(items->BagLabel(2).hint(), "");
  // A picture alone does not make a slot occupied.
  EXPECT_FALSE(items->SlotOccupied(2));
  items->ProcessMessage(InMessage(24).U16(2));
  EXPECT_EQ(items->BagLabel(2).Image(), nullptr);
}

TEST_F(CharacterPanelsTest, DrugKeysUseTheHighestMatchingSlot) {
  items->ProcessMessage(BagItem(3, 1, 2, "LIFE DRUG,small"));
  items->ProcessMessage(BagItem(17, 1, 2, "LIFE DRUG,large"));
  items->ProcessMessage(BagItem(9, 2, 10, "MAGIC DRUG,blue"));
  items->UseLifeDrug();
  items->UseMagicDrug();
  // Slots 3 and 17 both hold a life drug, and 17 wins. The drug keys send type 30, where a
  // double-click sends 29.
  EXPECT_EQ(host.sent, (Sent{{30, 17, 0}, {30, 9, 0}}));
}

TEST_F(CharacterPanelsTest, BagMenuEntriesNeedAnOccupiedSlot) {
  items->ProcessMessage(BagItem(4, 1, 1, "Apple,x"));
  items->Show();
  Move(Bag(8));  // empty
  // The menu handlers are called directly here. They take their slot from the last hover, so the
  // Move before them decides what they act on.
  items->PMDropClick();
  items->PMUseClick();
  items->PMSellClick();
  EXPECT_TRUE(host.sent.empty());
  Move(Bag(4));
  items->PMDropClick();
  items->PMSellClick();
  items->PMEntrustClick();
  items->PMIdentifyClick();
  items->PMFixClick();
  items->PMUseClick();
  // The messages follow the order of the calls: drop 32, sell 53, entrust 54, identify 55, fix 56
  // and use 29, each for slot 4.
  EXPECT_EQ(host.sent,
            (Sent{{32, 4, 0}, {53, 4, 0}, {54, 4, 0}, {55, 4, 0}, {56, 4, 0}, {29, 4, 0}}));
}

TEST_F(CharacterPanelsTest, PopupMenusHoldEveryEntryAndActOnTheSlotUnderThePointer) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(Captions(items->BagMenu()),
            (Names{"Use", "Drop", "Sell", "Entrust", "Identify", "Fix Item"}));
  EXPECT_EQ(Captions(items->WearMenu()), (Names{"Take Off", "Identify", "Fix Item"}));
  EXPECT_EQ(Captions(items->StorageMenu()), (Names{"Find"}));
  EXPECT_EQ(Captions(magic->SlotMenu()), (Names{"Select", "Delete"}));

  items->ProcessMessage(BagItem(3, 1, 1, "Apple,x"));
  items->ToggleInventory();
  // The pointer travels onto the menu after the right-click, yet the entry must still act on the
  // slot that was clicked.
  ASSERT_TRUE(ChooseFromMenu(Bag(3), 1));  // Drop
  // The menu opens and closes over an empty slot too, so the choice itself succeeds; it just sends
  // nothing.
  ASSERT_TRUE(ChooseFromMenu(Bag(4), 1));  // Drop on an empty slot: nothing
  ASSERT_TRUE(ChooseFromMenu(Bag(3), 0));  // Use
  // The rectangle is the helmet place inside the inventory panel, whose corner is at (500, 0).
  const Point helmet = Centre({59, 230, 24, 21}, {500, 0});
  ASSERT_TRUE(ChooseFromMenu(helmet, 0));  // Take Off
  ASSERT_TRUE(ChooseFromMenu(helmet, 2));  // Fix Item
  items->ToggleStorage();                  // over the equipment places
  ASSERT_TRUE(ChooseFromMenu(Centre({103, 83, 24, 24}, {500, 220}), 0));  // Find, slot 11
  EXPECT_EQ(host.sent, (Sent{{32, 3, 0}, {29, 3, 0}, {35, 0, 0}, {60, 0, 0}, {58, 11, 0}}));

  // The centre of spell slot 6 is at x 136 + 20 + 360 + 24 = 540, which the inventory would cover,
  // so it has to be hidden before the slot can be clicked.
  items->Hide();
  magic->ProcessMessage(Spell(6, 4, 2, 5, "Shield,x"));
  magic->Show();
  ASSERT_TRUE(ChooseFromMenu(SpellSlot(6), 0));  // Select
  EXPECT_EQ(magic->CurrentSpell(), 6);
  ASSERT_TRUE(ChooseFromMenu(SpellSlot(6), 1));  // Delete
  EXPECT_EQ(host.sent.back(), (std::vector<uint8_t>{73, 6, 0}));
}

TEST_F(CharacterPanelsTest, EquipmentPlaces) {
  items->Show();
  // The message gives place 3, the name in a field of fixed width 32, one more byte and then
  // picture 9.
  items->ProcessMessage(InMessage(21).U8(3).Field("Chain mail", 32).U8(2).U16(9));
  TILabel& armour = items->ILbArmor;
  // A place with an item on it is filled green; message 22 for the same place sets the fill back
  // to 0.
  EXPECT_EQ(armour.FillColor(), RGB555(0, 31, 0));
  EXPECT_EQ(ItemOf(armour.Image()), 9);
  EXPECT_EQ(armour.hint(), "Chain mail");
  // The buffer is the green place with the item over it.
  ASSERT_NE(armour.buffer(), nullptr);
  items->ProcessMessage(InMessage(22).U16(3));
  EXPECT_EQ(armour.FillColor(), 0);
  EXPECT_EQ(armour.Image(), nullptr);
  // Take-off by double-click goes out for an empty place too; the menus need a hovered one.
  items->PMTakeOffClick();
  items->PMWearIdentifyClick();
  // This entry works with no place under the pointer and produces the 60 at the head of the
  // expected list. The two calls before it send nothing.
  items->PmFixAllClick();
  const Point ring = Centre({22, 316, 23, 22}, {500, 0});
  // Besides sending its own 35 for place 5, the double-click leaves the pointer on the ring, which
  // gives the next two handlers their place.
  DoubleClick(ring);
  items->PMTakeOffClick();
  items->PMWearIdentifyClick();
  EXPECT_EQ(host.sent, (Sent{{60, 0, 0}, {35, 5, 0}, {35, 5, 0}, {51, 5, 0}}));
}

TEST_F(CharacterPanelsTest, DraggingInsideTheBagNeedsShift) {
  items->ProcessMessage(BagItem(2, 1, 1, "Apple,x"));
  items->Show();
  // Dragging has not been switched on yet, so this movement sends nothing.
  Drag(Bag(2), Bag(7));
  EXPECT_TRUE(host.sent.empty());
  items->SetDragEnabled(true);
  Drag(Bag(2), Bag(7), kShift);
  // A move inside the bag is type 37, then the source and the target slot in two bytes each: from
  // 2 to 7.
  EXPECT_EQ(host.sent, (Sent{{37, 2, 0, 7, 0}}));
  items->SetDragEnabled(false);
  // Switching off has to reach the slots not used above as well.
  EXPECT_EQ(items->BagLabel(23).drag_mode(), DragMode::kManual);
}

TEST_F(CharacterPanelsTest, SpellsAndItemsStayInTheirOwnPanels) {
  magic->ProcessMessage(Spell(0, 4, 1, 3, "Heal,x"));
  items->ProcessMessage(BagItem(0, 1, 1, "Apple,x"));
  magic->Show();
  // The inventory starts at x 500. Spell slots 0 and 3 have their centres at x 180 and 360, so
  // they stay reachable beside it.
  items->Show();  // over the spell book's right edge
  items->SetDragEnabled(true);
  // A spell onto a bag slot, and an item onto a spell slot: both refused.
  Drag(SpellSlot(0), Bag(0));
  Drag(Bag(0), SpellSlot(3));
  EXPECT_TRUE(host.sent.empty());
  // Spell slot 39 is in column 7, with its centre at x 600, so the inventory must be out of the
  // way for the drop to land there.
  items->Hide();
  Drag(SpellSlot(0), SpellSlot(39));
  // Spells move with type 38, items with 37; the layout of the rest is the same.
  EXPECT_EQ(host.sent, (Sent{{38, 0, 0, 39, 0}}));
}

TEST_F(CharacterPanelsTest, StorageToggles) {
  items->ToggleStorage();
  EXPECT_TRUE(items->Visible());
  EXPECT_TRUE(items->PnEntrust.visible());
  // The first toggle opened the inventory together with the storage; the second closes the storage
  // and leaves the inventory open.
  items->ToggleStorage();
  EXPECT_TRUE(items->Visible());
  EXPECT_FALSE(items->PnEntrust.visible());
  items->ToggleStorage();
  // Slot 6 gets picture 7; the text follows the same name and description pattern as in the bag.
  items->ProcessMessage(InMessage(49).U8(6).U16(7).U8(0).Word("Ring,gold"));
  EXPECT_EQ(ItemOf(items->StorageLabel(6).Image()), 7);
  EXPECT_EQ(items->StorageLabel(6).hint(), "Ring");
  // ILabel7 sits at 73, 50 of the storage panel, which sits at 0, 220.
  DoubleClick(Centre({73, 50, 24, 24}, {500, 220}));
  // The pointer still rests on slot 6 after the double-click, so the menu handler sends the same
  // message again.
  items->PMItemReturnClick();
  EXPECT_EQ(host.sent, (Sent{{58, 6, 0}, {58, 6, 0}}));
  Click(Centre({89, 116, 33, 14}, {500, 220}));  // BtnClose
  EXPECT_FALSE(items->PnEntrust.visible());
  items->ToggleInventory();
  EXPECT_FALSE(items->Visible());
  // Closing the storage part is not reported to the host; the one count comes from hiding the
  // whole inventory.
  EXPECT_EQ(host.hidden, 1);
}

TEST_F(CharacterPanelsTest, SpellSlotsShowTheirSpells) {
  magic->ProcessMessage(Spell(9, 3, 3, 14, "Fire,burns"));
  TILabel& fire = magic->SlotLabel(9);
  // Slot 9 is in column 1, row 1: 20 + 60 = 80 across and 22 + 60 = 82 down, relative to the spell
  // book.
  EXPECT_EQ(fire.bounds(), (Rect{80, 82, 48, 48}));
  EXPECT_EQ(SpellIconOf(fire.Image()), 14);
  EXPECT_EQ(fire.hint(), "Fire:3");
  // An empty spell slot shows icon 0, unlike an empty bag slot, which has no image at all.
  EXPECT_EQ(SpellIconOf(magic->SlotLabel(10).Image()), 0);
  magic->Show();
  Move(SpellSlot(9));
  EXPECT_EQ(host.profile, "Fire:3");
  Click(SpellSlot(9));
  EXPECT_EQ(magic->CurrentSpell(), 9);
  EXPECT_EQ(SpellIconOf(host.current_spell), 14);
  EXPECT_EQ(magic->SpellRecord(9).TargetKind, 3);
  EXPECT_EQ(magic->SpellRecord(9).Number, 3);
  // Slot 0 holds no spell, yet it becomes the current one, and the host is shown icon 0.
  magic->SelectSpell(0);  // the key 1
  EXPECT_EQ(magic->CurrentSpell(), 0);
  EXPECT_EQ(SpellIconOf(host.current_spell), 0);
  // Message 26 empties the slot: picture, hint and record go back to their empty state together.
  magic->ProcessMessage(InMessage(26).U16(9));
  EXPECT_EQ(SpellIconOf(fire.Image()), 0);
  EXPECT_EQ(fire.hint(), "");
  EXPECT_EQ(magic->SpellRecord(9).Number, 0);
}

TEST_F(CharacterPanelsTest, SpellMenuEntriesActOnTheHoveredSlot) {
  magic->ProcessMessage(Spell(4, 4, 2, 5, "Shield,x"));
  magic->Show();
  // Nothing has been hovered yet, so both entries must do nothing and the current spell stays at
  // -1.
  magic->PMenuDeleteClick();
  magic->PMenuSelectClick();
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(magic->CurrentSpell(), -1);
  Move(SpellSlot(4));
  magic->PMenuSelectClick();
  magic->PMenuDeleteClick();
  EXPECT_EQ(magic->CurrentSpell(), 4);
  // Selecting is a local matter and sends nothing; the one message comes from the delete.
  EXPECT_EQ(host.sent, (Sent{{73, 4, 0}}));
  Move({140, 5});  // the background
  magic->PMenuDeleteClick();
  EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(CharacterPanelsTest, SpellBookAndInventoryExcludeEachOther) {
  items->ToggleInventory();
  magic->ToggleSpellBook();
  EXPECT_FALSE(items->Visible());
  EXPECT_TRUE(magic->Visible());
  // The attributes panel opens and closes along with the spell book when it is toggled.
  EXPECT_TRUE(attrib->Visible());
  magic->ToggleSpellBook();
  EXPECT_FALSE(magic->Visible());
  EXPECT_FALSE(attrib->Visible());
  magic->ToggleSpellBook();
  items->ToggleInventory();
  EXPECT_TRUE(items->Visible());
  EXPECT_FALSE(magic->Visible());
  // BtnClose hides the spell book alone.
  magic->ToggleSpellBook();
  // The button lies at x 509, inside the area the inventory would cover. It is reachable because
  // opening the spell book hid the inventory.
  Click({136 + 347 + 26, 321 + 10});
  EXPECT_FALSE(magic->Visible());
  EXPECT_TRUE(attrib->Visible());
}

TEST_F(CharacterPanelsTest, SpellDraggingIsOnAtStartAndFollowsShift) {
  EXPECT_EQ(magic->SlotLabel(39).drag_mode(), DragMode::kAutomatic);
  magic->SetDragEnabled(false);
  magic->Show();
  // The drag has to be refused and must not turn into a click either, since press and release fall
  // on different slots.
  Drag(SpellSlot(0), SpellSlot(1));
  EXPECT_TRUE(host.sent.empty());
  // A press and release without moving stays a click.
  EXPECT_EQ(magic->CurrentSpell(), -1);
  magic->SetDragEnabled(true);
  Click(SpellSlot(1));
  EXPECT_EQ(magic->CurrentSpell(), 1);
}

TEST_F(CharacterPanelsTest, PanelsHandTheirKeysOn) {
  items->Show();
  Key(KeyCode::kM);
  Key(KeyCode::kM, false);
  EXPECT_EQ(host.keys, (std::vector<KeyCode>{KeyCode::kM}));
  EXPECT_EQ(host.key_ups, (std::vector<KeyCode>{KeyCode::kM}));
  magic->Show();
  Key(KeyCode::kEscape);
  EXPECT_EQ(host.keys.back(), KeyCode::kEscape);
}

TEST_F(CharacterPanelsTest, AttributesShowTheFiguresAndRaise) {
  EXPECT_FALSE(attrib->Visible());
  // The player types in an edit of the main window while the figures arrive.
  Edit typing("EdChat");
  main.AddChild(typing, {0, 400, 100, 20});
  ASSERT_TRUE(typing.SetFocus());
  InMessage m20(20);
  // The sixteen values start with life 40, maximum life 60 and mana 10. The fifth is strength, and
  // the last decides whether the figures can be raised: with 2, the speed label shows a plus sign.
  for (uint16_t v : {40, 60, 10, 20, 12, 13, 14, 15, 22, 23, 24, 25, 5, 6, 7, 2}) m20.U16(v);
  attrib->ProcessMessage(m20);
  EXPECT_TRUE(attrib->Visible());
  // The panel became visible through the message, but it must not take the keyboard away from
  // someone typing.
  EXPECT_EQ(desktop.focused(), &typing);
  EXPECT_EQ(host.life, 40);
  EXPECT_EQ(host.mana, 10);
  EXPECT_GE(host.gauge_redraws, 1);
  EXPECT_EQ(attrib->MaxLife(), 60);
  EXPECT_EQ(attrib->FigureLabel(Figure::kStrength).caption(), "12");
  EXPECT_EQ(attrib->FigureLabel(Figure::kCSpeed).caption(), "+");
  Click({92 + 17, 161 + 7});  // LbCSpeed
  EXPECT_EQ(host.sent, (Sent{{46, 0, 0}}));
  EXPECT_EQ(host.focus_returns, 1);
  InMessage spent(20);
  // The same figures arrive with 0 at the end, so the labels show numbers again and clicks on them
  // send nothing.
  for (uint16_t v : {40, 60, 10, 20, 12, 13, 14, 15, 22, 23, 24, 25, 5, 6, 7, 0}) spent.U16(v);
  attrib->ProcessMessage(spent);
  Click({91 + 17, 120 + 7});  // LbCStrength, showing 22
  Click({49 + 17, 121 + 7});  // LbStrength
  EXPECT_EQ(host.sent.size(), 1u);
  // Clicks that send nothing still hand the focus back: one from the raise before and two from
  // here.
  EXPECT_EQ(host.focus_returns, 3);

  attrib->ProcessMessage(InMessage(18).U32(100));
  attrib->ProcessMessage(InMessage(18).U32(100));
  attrib->ProcessMessage(InMessage(19).U32(0));
  // Three messages give two lines. The repeated 100 adds none, while the 0 of message 19 is
  // reported.
  ASSERT_EQ(host.chat.size(), 2u);
  EXPECT_EQ(host.chat[0].text, "Increased by $100.");
  EXPECT_EQ(host.chat[0].fore, RGB555(22, 22, 22));
  EXPECT_EQ(host.chat[1].text, "Experience value increased by 0.");
  EXPECT_EQ(host.chat[1].fore, RGB555(29, 29, 29));
  // The text is split at the comma; a part that is not there leaves its label empty.
  attrib->ProcessMessage(InMessage(65).Word("a,b"));
  EXPECT_EQ(attrib->FigureLabel(Figure::kAttrib1).caption(), "a");
  EXPECT_EQ(attrib->FigureLabel(Figure::kAttrib2).caption(), "b");
  EXPECT_EQ(attrib->FigureLabel(Figure::kAttrib3).caption(), "");
}

TEST_F(CharacterPanelsTest, ShortLongAndGarbledMessagesAreReadSafely) {
  // Every type the three panels take, cut short at each length and filled with 0xFF up to the
  // longest message: missing fields read as zero, nothing is read past the message.
  const uint8_t types[] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 49, 50, 65};
  for (uint8_t type : types) {
    for (int len : {0, 1, 2, 3, 5, 7, 8, 9, 33, 36, 37, 46, 3069, kComDataSize, kComDataSize + 5}) {
      TComData m;
      m.Data.fill(0xFF);
      m.Data[0] = type;
      m.Data[1] = 3;  // a slot in range of every panel
      // The length is set apart from the bytes, so it can claim fewer or more than were meant for
      // the type. The loop checks nothing itself; it passes when all three panels get through each
      // message, including types meant for another panel.
      m.Len = len;
      items->ProcessMessage(m);
      magic->ProcessMessage(m);
      attrib->ProcessMessage(m);
    }
  }
  // The short 24 and 26 (index 3, its high byte missing) emptied the slots last; the long
  // word string of 65 (length 0xFFFF) reads as an empty text.
  EXPECT_EQ(items->BagLabel(3).hint(), "");
  EXPECT_EQ(SpellIconOf(magic->SlotLabel(3).Image()), 0);
  EXPECT_EQ(attrib->FigureLabel(Figure::kAttrib1).caption(), "");
}

}  // namespace
}  // namespace vh::testing
