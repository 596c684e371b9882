// The pointer on the game view: casting, hover, clicks, the overlay menu's choice, drops.
#include "core/frm_zn_main.h"
#include "core/player_input.h"
#include "data/direction.h"
#include "ports/slot_drag.h"
#include "protocol/outbound.h"
#include "ui/toolkit/drag_object.h"

namespace vh {

namespace {

// The object manager's interface takes buttons as plain bytes, so the enum is converted here.
constexpr uint8_t ButtonCode(MouseButton button) {
  return static_cast<uint8_t>(button);
}

}  // namespace

void GameViewInput::MenuOrigin(int32_t& x, int32_t& y) const {
  x = main_.Parts().menu->PanelX();
  y = main_.Parts().menu->PanelY();
}

void GameViewInput::LbBackScreenMouseDown(MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  // The manager sees every press before anything else happens, so the pointer state that Cast
  // reads belongs to this press.
  main_.Parts().manager->PointerDown(ButtonCode(button), shift, x, y);
  // Only the right button casts; the left one acts on the click.
  if (button != MouseButton::kRight) return;
  Cast();
}

void GameViewInput::Cast() {
  const Subsystems& parts = main_.Parts();
  const int slot = parts.spell_book->CurrentSpell();
  if (slot == -1) return;
  click_.Action = ClickKind::kNone;
  const SpellCastInfo spell = parts.spell_book->SpellRecord(slot);
  if (spell.Number == 0) return;
  const std::optional<OwnCharacterState> me = parts.manager->FindCharacter(main_.PlayerId());
  if (!me) return;
  const PointerState pointer = parts.manager->Pointer();
  const uint16_t dir = DirectionByAngle(static_cast<uint16_t>(me->X), static_cast<uint16_t>(me->Y),
                                        static_cast<uint16_t>(pointer.HoverX),
                                        static_cast<uint16_t>(pointer.HoverY));
  if (dir != me->Dir) TurnTo(dir, true);
  const auto slot16 = static_cast<uint16_t>(slot);
  const auto hover_x = static_cast<uint16_t>(pointer.HoverX);
  const auto hover_y = static_cast<uint16_t>(pointer.HoverY);
  switch (spell.TargetKind) {
    case 2:
      main_.SendData(outbound::CastAtCell(slot16, hover_x, hover_y));
      break;
    case 3: {
      // A line spell stops at the first character or wall on the way.
      int32_t tx = pointer.HoverX;
      int32_t ty = pointer.HoverY;
      const std::optional<ObjectId> target = parts.manager->TraceTarget(me->X, me->Y, tx, ty);
      main_.SendData(outbound::CastAtCharacter(
          slot16, target.value_or(0), static_cast<uint16_t>(tx), static_cast<uint16_t>(ty)));
      break;
    }
    case 4:
      main_.SendData(outbound::CastUntargeted(slot16));
      break;
    case 5:
      main_.SendData(outbound::CastAtPointer(slot16, pointer.HoverId, hover_x, hover_y));
      break;
    default:
      break;
  }
}

void GameViewInput::LbBackScreenMouseMove(uint8_t shift, int32_t x, int32_t y) {
  int32_t ox = 0;
  int32_t oy = 0;
  MenuOrigin(ox, oy);
  if (main_.Parts().menu->Hover(x - ox, y - oy)) main_.State().RequestRedraw();
  main_.Parts().manager->PointerMove(shift, x, y);
}

void GameViewInput::LbBackScreenMouseUp(MouseButton button, uint8_t shift, int32_t x, int32_t y) {
  main_.Parts().manager->PointerUp(ButtonCode(button), shift, x, y);
}

void GameViewInput::LbBackScreenClick() {
  const Subsystems& parts = main_.Parts();
  const PointerState pointer = parts.manager->Pointer();
  int32_t ox = 0;
  int32_t oy = 0;
  MenuOrigin(ox, oy);
  if (parts.menu->Contains(pointer.MouseX - ox, pointer.MouseY - oy)) return;
  if ((pointer.ShiftState & kShift) != 0) {
    const std::optional<OwnCharacterState> me = parts.manager->FindCharacter(main_.PlayerId());
    if (me) {
      Strike(DirectionByAngle(static_cast<uint16_t>(me->X), static_cast<uint16_t>(me->Y),
                              static_cast<uint16_t>(pointer.HoverX),
                              static_cast<uint16_t>(pointer.HoverY)));
      click_.Action = ClickKind::kNone;
    }
    return;
  }
  if (pointer.CursorKind < 1 || pointer.CursorKind > 4) return;
  click_.Action = static_cast<ClickKind>(pointer.CursorKind);
  click_.X = static_cast<uint16_t>(pointer.HoverX);
  click_.Y = static_cast<uint16_t>(pointer.HoverY);
}

void GameViewInput::DXDrawDblClick() {
  const Subsystems& parts = main_.Parts();
  const PointerState pointer = parts.manager->Pointer();
  int32_t ox = 0;
  int32_t oy = 0;
  MenuOrigin(ox, oy);
  // The hit test only decides whether a choice is sent; the entry reported is the menu's
  // Selected(), not the index found here.
  if (parts.menu->HitIcon(pointer.MouseX - ox, pointer.MouseY - oy) == -1) return;
  main_.SendData(outbound::MenuChoice(static_cast<uint32_t>(parts.menu->MenuId()),
                                      static_cast<uint16_t>(parts.menu->Selected()),
                                      parts.menu->Title()));
}

bool GameViewInput::FormDragOver(const DragObject& source) const {
  const auto* item = source.As<SlotDrag>();
  return item != nullptr && item->DragKind() == kItemDragKind;
}

void GameViewInput::FormDragDrop(const DragObject& source, int32_t x, int32_t y) {
  if (!FormDragOver(source)) return;
  // The bag slot the drag started from, as the drag object carries it: the inventory's
  // SelectedSlot follows the pointer, which may have passed over other slots on its way here.
  const int slot = source.As<SlotDrag>()->DragSourceSlot();
  if (slot < 0 || !inventory_->SlotOccupied(slot)) return;
  ObjectManager& manager = *main_.Parts().manager;
  manager.PointerMove(0, x, y);
  const ObjectId hover = manager.Pointer().HoverId;
  if (hover != 0) {
    main_.SendData(outbound::UseItemOn(static_cast<uint16_t>(slot), hover));
  } else {
    main_.SendData(outbound::DropItem(static_cast<uint16_t>(slot)));
  }
}

void GameViewInput::OnMouseDown(const MouseEvent& e) {
  LbBackScreenMouseDown(e.button, e.shift, e.x, e.y);
}

void GameViewInput::OnMouseMove(const MouseEvent& e) {
  LbBackScreenMouseMove(e.shift, e.x, e.y);
}

void GameViewInput::OnMouseUp(const MouseEvent& e) {
  LbBackScreenMouseUp(e.button, e.shift, e.x, e.y);
}

}  // namespace vh
