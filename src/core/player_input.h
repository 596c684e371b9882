#pragma once
#include "core/click_order.h"
#include "core/path_trace.h"
#include "platform/input_event.h"
#include "ports/inventory_input.h"
#include "ports/subsystems.h"
#include "ui/toolkit/events.h"

#include <cstdint>

namespace vh {

class Clock;
class Display;
class DragObject;
class TFrmZnMain;

// What the game view's input needs of the window around it (the focus edit EdFocus).
class GameViewFocus {
 public:
  virtual ~GameViewFocus() = default;
  // Gives the keyboard focus back to the focus edit.
  virtual void FocusGameView() {}
  // Empties the focus edit.
  virtual void ClearFocusEdit() {}
};

// The player's keyboard and mouse on the game view: key and pointer handlers of the main
// window, the pending mouse action the main tick advances, strikes and walking by trace. The
// own character moves at once when a step or turn is sent; the server confirms or corrects.
// Pointer positions are view pixels (0..639, 0..359); shift states are ShiftFlags.
class GameViewInput : public ClickActionPerformer {
 public:
  static constexpr int32_t kGameKeyGate = 250;
  static constexpr int32_t kStrikeGate = 120;

  // The inventory and the focus edit; null stands for one that does nothing. Both must
  // outlive the input.
  GameViewInput(TFrmZnMain& main, Clock& clock, Display& display,
                InventoryInput* inventory = nullptr, GameViewFocus* focus = nullptr);
  GameViewInput(const GameViewInput&) = delete;
  GameViewInput& operator=(const GameViewInput&) = delete;

  // Key handlers; true when the key was handled (the caller then drops it).
  bool EdFocusKeyDown(KeyCode key, uint8_t shift);
  // True for Enter and Escape, which are swallowed.
  bool EdFocusKeyPress(char ch);
  void EdFocusKeyUp(KeyCode key, uint8_t shift);

  // Pointer handlers.
  void LbBackScreenMouseDown(MouseButton button, uint8_t shift, int32_t x, int32_t y);
  void LbBackScreenMouseMove(uint8_t shift, int32_t x, int32_t y);
  void LbBackScreenMouseUp(MouseButton button, uint8_t shift, int32_t x, int32_t y);
  // A press and release of the left button.
  void LbBackScreenClick();
  void DXDrawDblClick();
  // True for a slot drag (SlotDrag) of kind "item".
  bool FormDragOver(const DragObject& source) const;
  void FormDragDrop(const DragObject& source, int32_t x, int32_t y);

  // The same for the toolkit's events of the game view control (positions relative to it).
  void OnKeyDown(KeyEvent& e);
  void OnKeyPress(KeyPressEvent& e);
  void OnKeyUp(KeyEvent& e);
  void OnMouseDown(const MouseEvent& e);
  void OnMouseMove(const MouseEvent& e);
  void OnMouseUp(const MouseEvent& e);
  void OnClick() { LbBackScreenClick(); }
  void OnDoubleClick() { DXDrawDblClick(); }
  bool OnDragOver(DragObject& source, const MouseEvent&, DragState) { return FormDragOver(source); }
  void OnDragDrop(DragObject& source, const MouseEvent& e) { FormDragDrop(source, e.x, e.y); }

  // Strikes in dir (-1: the facing direction); nothing within 120 ms of the last strike.
  void Strike(int32_t dir);
  // One step of walking toward the cell: -1 busy, 0 arrived, 1 blocked next to the goal,
  // kNoWay (150) no way, otherwise the remaining path length.
  int32_t StepToward(uint16_t x, uint16_t y, bool strike);
  // ClickActionPerformer: one step once per main tick, and the pending action itself.
  void PerformClickAction() override;
  void CancelClickAction() override { click_.Action = ClickKind::kNone; }
  void WalkTo(uint16_t x, uint16_t y) override { click_ = {ClickKind::kWalk, x, y}; }
  bool Walking() const override { return click_.Action == ClickKind::kWalk; }
  const ClickOrder& Click() const { return click_; }
  void SetClick(const ClickOrder& click) { click_ = click; }
  // Shows the bottom panel's chat entry with the focus.
  void OpenChatEntry();

  uint32_t LastGameKey = 0;
  uint32_t LastStrike = 0;

 private:
  // The keys that open, close and use panels, one operation each.
  bool PanelKey(KeyCode key, uint8_t shift);
  void CloseOverlays();
  bool WhisperToCurrentTarget(uint8_t shift);
  void ToggleAttributes();
  void ToggleInventory();
  void ToggleSpellBook();
  void LeaveOrMinimize(uint8_t shift);
  void UseDrug(uint8_t shift);
  void StartWhisper(uint8_t shift);
  bool SpellKey(KeyCode key);
  void GameKey(KeyCode key, bool& handled);
  void ToggleNoticeBoard();
  void DirectionKey(uint16_t dir);
  void Cast();
  // Turns the own character at once and tells the server.
  void TurnTo(uint16_t dir, bool force);
  // Sends the step from me's cell, starts it at once and shows the new cell.
  void StepFrom(const OwnCharacterState& me, uint16_t dir);
  void MenuOrigin(int32_t& x, int32_t& y) const;

  TFrmZnMain& main_;
  // The pending mouse action: set by the pointer, advanced by PerformClickAction.
  ClickOrder click_;
  Clock& clock_;
  Display& display_;
  InventoryInput no_inventory_;
  GameViewFocus no_focus_;
  InventoryInput* inventory_ = &no_inventory_;
  GameViewFocus* focus_ = &no_focus_;
};

}  // namespace vh
