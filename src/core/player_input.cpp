// The keyboard on the game view.
#include "core/player_input.h"

#include "core/frm_zn_main.h"
#include "data/direction.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "protocol/outbound.h"

namespace vh {

namespace {

// The direction of a direction key (Page Up .. Down), or kNoDirection.
uint16_t KeyDirection(KeyCode key) {
  switch (key) {
    case KeyCode::kUp:
      return 0;
    case KeyCode::kPageUp:
      return 1;
    case KeyCode::kRight:
      return 2;
    case KeyCode::kPageDown:
      return 3;
    case KeyCode::kDown:
      return 4;
    case KeyCode::kEnd:
      return 5;
    case KeyCode::kLeft:
      return 6;
    case KeyCode::kHome:
      return 7;
    default:
      return kNoDirection;
  }
}

}  // namespace

GameViewInput::GameViewInput(TFrmZnMain& main, Clock& clock, Display& display,
                             InventoryInput* inventory, GameViewFocus* focus)
    : main_(main),
      clock_(clock),
      display_(display),
      inventory_(inventory != nullptr ? inventory : &no_inventory_),
      focus_(focus != nullptr ? focus : &no_focus_) {}

void GameViewInput::OpenChatEntry() {
  main_.Parts().bottom->OpenChatEntry();
}

bool GameViewInput::EdFocusKeyDown(KeyCode key, uint8_t shift) {
  const Subsystems& parts = main_.Parts();
  if ((shift & kShift) != 0) {
    inventory_->SetDragEnabled(true);
    parts.spell_book->SetDragEnabled(true);
  }
  if (key == KeyCode::kEnter && (shift & kAlt) != 0) {
    display_.SetFullScreen(!display_.FullScreen());
    return true;
  }
  if (PanelKey(key, shift)) return true;

  // Game keys: only with the own character, and at most one every 250 ms.
  if (!parts.manager->FindCharacter(main_.PlayerId())) return false;
  const uint32_t now = clock_.Now();
  if (Elapsed(now, LastGameKey) < kGameKeyGate) return false;
  LastGameKey = now;
  bool handled = false;
  GameKey(key, handled);
  if ((shift & (kShift | kAlt | kCtrl)) != 0) handled = true;
  focus_->ClearFocusEdit();
  // A key without a game meaning starts a chat line.
  if (!handled) OpenChatEntry();
  return handled;
}

bool GameViewInput::PanelKey(KeyCode key, uint8_t shift) {
  // clang-format off
  switch (key) {
    case KeyCode::kEscape: CloseOverlays(); break;
    case KeyCode::kUp:
    case KeyCode::kDown: return WhisperToCurrentTarget(shift);
    case KeyCode::kA: ToggleAttributes(); break;
    case KeyCode::kB: inventory_->ToggleStorage(); break;
    case KeyCode::kI: ToggleInventory(); break;
    case KeyCode::kM: ToggleSpellBook(); break;
    case KeyCode::kX: LeaveOrMinimize(shift); break;
    case KeyCode::kF1: main_.Parts().help->ToggleHelp(); break;
    case KeyCode::kF5: main_.Parts().help->ToggleChatHistory(); break;
    case KeyCode::kGrave: UseDrug(shift); break;
    case KeyCode::kApostrophe: StartWhisper(shift); break;
    case KeyCode::kImeProcess: break;  // the input method composes; the key itself means nothing
    default: return SpellKey(key);
  }
  // clang-format on
  return true;
}

void GameViewInput::CloseOverlays() {
  const Subsystems& parts = main_.Parts();
  parts.scene->StopScrollText();
  parts.menu->Hide();
  main_.State().RequestRedraw();
  if (parts.attributes->Visible()) parts.attributes->Hide();
  if (parts.items->Visible()) inventory_->ToggleInventory();
  if (parts.spell_book->Visible()) parts.spell_book->ToggleSpellBook();
  if (parts.help->Visible()) parts.help->ToggleHelp();
  if (parts.notice->Visible()) parts.notice->Hide();
}

bool GameViewInput::WhisperToCurrentTarget(uint8_t shift) {
  if ((shift & kCtrl) == 0) return false;
  OpenChatEntry();
  BottomPanel& bottom = *main_.Parts().bottom;
  // With no whisper target the entry still opens, but its text is left as it was.
  if (const std::string target = bottom.CurrentWhisperTarget(); !target.empty())
    bottom.SetChatText(target + " ");
  return true;
}

void GameViewInput::ToggleAttributes() {
  MessagePanel& attributes = *main_.Parts().attributes;
  if (attributes.Visible())
    attributes.Hide();
  else
    attributes.Show();
  focus_->FocusGameView();
  main_.State().RequestRedraw();
}

void GameViewInput::ToggleInventory() {
  inventory_->ToggleInventory();
  focus_->FocusGameView();
  main_.State().RequestRedraw();
}

void GameViewInput::ToggleSpellBook() {
  main_.Parts().spell_book->ToggleSpellBook();
  focus_->FocusGameView();
  main_.State().RequestRedraw();
}

void GameViewInput::LeaveOrMinimize(uint8_t shift) {
  // X alone only minimizes the window and keeps the session; Alt+X leaves the game.
  if ((shift & kAlt) == 0) {
    display_.Minimize();
    return;
  }
  main_.SendData(outbound::Leave());
  main_.ResetSession();
  // The leave message goes out before the connection closes with the window.
  if (main_.Sockets() != nullptr) main_.Sockets()->FlushForClose();
  main_.Close();
}

void GameViewInput::UseDrug(uint8_t shift) {
  if ((shift & kShift) != 0)
    inventory_->UseMagicDrug();
  else
    inventory_->UseLifeDrug();
}

void GameViewInput::StartWhisper(uint8_t shift) {
  const bool ctrl = (shift & kCtrl) != 0;
  // Ctrl wins when both modifiers are down. With neither, the entry opens with its present text.
  if (ctrl || (shift & kShift) != 0) {
    BottomPanel& bottom = *main_.Parts().bottom;
    const std::string target = ctrl ? bottom.ReplyTarget() : bottom.LastWhisperTarget();
    // A stored target is used only if it already begins with a slash: "/abc" becomes "/abc ",
    // while an empty one leaves a bare "/" ready for a name.
    bottom.SetChatText(target.starts_with("/") ? target + " " : "/");
  }
  OpenChatEntry();
}

bool GameViewInput::SpellKey(KeyCode key) {
  const int digit = KeyDigit(key);
  if (digit < 1 || digit > 8) return false;
  main_.Parts().spell_book->SelectSpell(digit - 1);
  return true;
}

void GameViewInput::GameKey(KeyCode key, bool& handled) {
  handled = true;
  // clang-format off
  switch (key) {
    case KeyCode::kSpace: Strike(-1); return;
    case KeyCode::kC: main_.SendData(outbound::KeyC()); return;
    case KeyCode::kE: main_.SendData(outbound::KeyE()); return;
    case KeyCode::kN: ToggleNoticeBoard(); return;
    case KeyCode::kQ: main_.SendData(outbound::KeyQ()); return;
    case KeyCode::kV: main_.SendData(outbound::KeyV()); return;
    case KeyCode::kW: main_.SendData(outbound::KeyW()); return;
    case KeyCode::kZ: main_.Parts().bottom->ToggleButtonPanel(); return;
    case KeyCode::kComma: main_.SendData(outbound::PickUp()); return;
    default: break;
  }
  // clang-format on
  const uint16_t dir = KeyDirection(key);
  if (dir != kNoDirection) {
    DirectionKey(dir);
    return;
  }
  handled = false;
}

// Hides the notice board, or asks the server for its newest page (which shows it).
void GameViewInput::ToggleNoticeBoard() {
  MessagePanel& notice = *main_.Parts().notice;
  if (notice.Visible())
    notice.Hide();
  else
    main_.SendData(outbound::NoticeListPage(0));
}

void GameViewInput::DirectionKey(uint16_t dir) {
  click_.Action = ClickKind::kNone;
  const std::optional<OwnCharacterState> me =
      main_.Parts().manager->FindCharacter(main_.PlayerId());
  if (!me) return;
  if (dir != me->Dir) {
    // A second press of the same key, after the gate, walks.
    TurnTo(dir, false);
    return;
  }
  auto x = static_cast<uint16_t>(me->X);
  auto y = static_cast<uint16_t>(me->Y);
  StepInDirection(dir, x, y);
  if (!main_.Parts().manager->CanWalk(x, y)) return;
  StepFrom(*me, dir);
}

bool GameViewInput::EdFocusKeyPress(char ch) {
  return ch == '\r' || ch == '\x1b';
}

void GameViewInput::EdFocusKeyUp(KeyCode /*key*/, uint8_t shift) {
  if ((shift & kShift) != 0) return;
  inventory_->SetDragEnabled(false);
  main_.Parts().spell_book->SetDragEnabled(false);
}

void GameViewInput::OnKeyDown(KeyEvent& e) {
  // The flag is only ever raised, so a mark set earlier on the event survives an unhandled key.
  if (EdFocusKeyDown(e.key, e.shift)) e.handled = true;
}

void GameViewInput::OnKeyPress(KeyPressEvent& e) {
  if (EdFocusKeyPress(e.ch)) e.handled = true;
}

void GameViewInput::OnKeyUp(KeyEvent& e) {
  EdFocusKeyUp(e.key, e.shift);
}

}  // namespace vh
