#include "core/input_fixture.h"
#include "ui/controls/drag_item.h"

#include <string>
#include <vector>

namespace vh::testing {
namespace {

class PointerInputTest : public InputTest {
 protected:
  // Down and up happen at the same pixel, so this is a press without a drag.
  void PressAt(MouseButton button, std::pair<int32_t, int32_t> at, uint8_t shift = 0) {
    input->LbBackScreenMouseDown(button, shift, at.first, at.second);
    input->LbBackScreenMouseUp(button, shift, at.first, at.second);
  }
  void ClickAt(std::pair<int32_t, int32_t> at, uint8_t shift = 0) {
    PressAt(MouseButton::kLeft, at, shift);
    // The click handler gets neither position nor shift state, so both must come from the press
    // before it.
    input->LbBackScreenClick();
  }
};

TEST_F(PointerInputTest, RightClickCastsByTargetKind) {
  struct Case {
    uint8_t target_kind;
    std::vector<Bytes> sent;  // after the turn toward the pointer
  };
  const std::vector<Case> cases = {
      {2, {Padded({27, 3, 0, 14, 0, 10, 0})}},
      {4, {Padded({25, 3, 0})}},
      {5, {Padded({61, 3, 0, 0, 0, 0, 0, 14, 0, 10, 0})}},
      {1, {}},
  };
  Me(10, 10, 0);
  spell_book.current = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.target_kind});
    world.manager->ApplyAction(kMe, 28, {}, {}, 10, 10, 0);  // facing north again
    RunFor(500);
    NewlySent();
    spell_book.records[3] = {c.target_kind, 9};
    input->SetClick({ClickKind::kWalk});
    PressAt(MouseButton::kRight, world.CellPixel(14, 10));
    EXPECT_EQ(input->Click().Action, ClickKind::kNone);  // a cast ends the mouse walk
    EXPECT_EQ(MeNow().Dir, 2);                           // turned toward the pointer at once
    std::vector<Bytes> expected = {Padded({20, 2, 0})};
    expected.insert(expected.end(), c.sent.begin(), c.sent.end());
    EXPECT_EQ(NewlySent(), expected);
  }
}

// The pointer is at x 16 but the other character stands at x 13 on the same line, so the packet
// carries that character's id and cell. No turn goes out first, because the player already faces
// east.
TEST_F(PointerInputTest, LineSpellStopsAtTheFirstCharacter) {
  Me(10, 10, 2);
  Other(0x01020304, 13, 10);
  RunFor(100);
  spell_book.current = 1;
  spell_book.records[1] = {3, 5};
  PressAt(MouseButton::kRight, world.CellPixel(16, 10));
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({24, 1, 0, 4, 3, 2, 1, 13, 0, 10, 0})}));
}

// Neither press may even turn the player: the direction stays 0 although the pointer is to the
// east.
TEST_F(PointerInputTest, NoCastWithoutSpellOrNumber) {
  Me(10, 10, 0);
  PressAt(MouseButton::kRight, world.CellPixel(14, 10));  // no spell selected
  spell_book.current = 2;
  spell_book.records[2] = {4, 0};  // not castable
  PressAt(MouseButton::kRight, world.CellPixel(14, 10));
  EXPECT_TRUE(NewlySent().empty());
  EXPECT_EQ(MeNow().Dir, 0);
}

TEST_F(PointerInputTest, ClickOnGroundWalksThere) {
  Me(10, 10, 2);
  ClickAt(world.CellPixel(12, 11));
  EXPECT_EQ(input->Click().Action, ClickKind::kWalk);
  EXPECT_EQ(input->Click().X, 12);
  EXPECT_EQ(input->Click().Y, 11);
}

TEST_F(PointerInputTest, ClickOnCharacterHoversIt) {
  Me(10, 10, 2);
  Other(55, 14, 10);
  RunFor(100);
  ClickAt(world.CharacterPixel(14, 10));
  EXPECT_EQ(world.manager->HoverId(), 55u);
  EXPECT_EQ(input->Click().X, 14);
  EXPECT_EQ(input->Click().Y, 10);
}

TEST_F(PointerInputTest, ShiftClickStrikesTowardThePointer) {
  Me(10, 10, 0);
  input->SetClick({ClickKind::kWalk});
  ClickAt(world.CellPixel(10, 14), kShift);
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({20, 4, 0}), Padded({23, 4, 0})}));
}

TEST_F(PointerInputTest, MenuTakesClicksAndChoices) {
  Me(10, 10, 2);
  menu.contains = true;
  ClickAt({160, 40});
  EXPECT_TRUE(parts.log.Has("menu.Contains 10 15"));
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);

  input->DXDrawDblClick();  // no picture under the pointer
  menu.icon = 2;
  input->DXDrawDblClick();
  EXPECT_EQ(NewlySent(),
            (std::vector<Bytes>{Padded({43, 4, 3, 2, 1, 5, 0, 4, 0, 'S', 'h', 'o', 'p'})}));
}

TEST_F(PointerInputTest, MoveHoversMenuAndWorld) {
  Me(10, 10, 2);
  input->LbBackScreenMouseMove(0, 200, 100);
  EXPECT_TRUE(parts.log.Has("menu.Hover 50 75"));
  EXPECT_FALSE(main().State().RedrawRequested());
  EXPECT_EQ(world.manager->MouseX(), 200);
  menu.hover_changes = true;
  input->LbBackScreenMouseMove(0, 201, 100);
  EXPECT_TRUE(main().State().RedrawRequested());
}

TEST_F(PointerInputTest, DropsOnCharacterAndGround) {
  Me(10, 10, 2);
  Other(0x0A0B0C0D, 14, 10);
  RunFor(100);
  inventory.selected = 5;
  inventory.occupied = 5;
  const TDragItem item(TDragItem::kItem, 5);
  const TDragItem spell(TDragItem::kMagic, 5);
  EXPECT_TRUE(input->FormDragOver(item));
  EXPECT_FALSE(input->FormDragOver(spell));
  EXPECT_FALSE(input->FormDragOver(DragObject{}));

  auto [cx, cy] = world.CharacterPixel(14, 10);
  input->FormDragDrop(item, cx, cy);
  auto [gx, gy] = world.CellPixel(12, 12);
  input->FormDragDrop(item, gx, gy);
  input->FormDragDrop(spell, gx, gy);  // refused
  // The pointer passed over slot 7 on its way: the drag's own source slot still counts.
  inventory.selected = 7;
  input->FormDragDrop(item, gx, gy);
  // From here on nothing may be sent: neither for an emptied slot nor for a drag whose source slot
  // is -1.
  inventory.occupied = -1;  // the slot emptied meanwhile
  input->FormDragDrop(item, gx, gy);
  input->FormDragDrop(TDragItem(TDragItem::kItem, -1), gx, gy);
  // Six drops leave three packets: item 5 onto the character, with its id, and item 5 onto the
  // ground twice.
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({36, 5, 0, 0x0D, 0x0C, 0x0B, 0x0A}),
                                             Padded({32, 5, 0}), Padded({32, 5, 0})}));
}

TEST_F(PointerInputTest, TalkSendsWhatIsUnderThePointer) {
  Me(10, 10, 2);
  Other(77, 14, 10);
  RunFor(100);
  input->LbBackScreenMouseMove(0, world.CharacterPixel(14, 10).first,
                               world.CharacterPixel(14, 10).second);
  input->SetClick({ClickKind::kTalk});
  RunFor(100);
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({69, 77, 0, 0, 0})}));
}

}  // namespace
}  // namespace vh::testing
