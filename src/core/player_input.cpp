// The keyboard on the game view.
#include "core/player_input.h"

#include "core/frm_zn_main.h"
#include "data/direction.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "protocol/outbound.h"

namespace vh {

namespace {

constexpr uint16_t kKeyApostrophe = 222;
constexpr uint16_t kKeyGrave = 192;
constexpr uint16_t kKeyComma = 188;
constexpr uint16_t kKeyImeProcess = 229;
constexpr uint16_t kKeyF5 = vk::kF1 + 4;

// The direction of a direction key (Page Up .. Down), or kNoDirection.
uint16_t KeyDirection(uint16_t key) {
  switch (key) {
    case vk::kUp:
      return 0;
    case vk::kPrior:
      return 1;
    case vk::kRight:
      return 2;
    case vk::kNext:
      return 3;
    case vk::kDown:
      return 4;
    case vk::kEnd:
      return 5;
    case vk::kLeft:
      return 6;
    case vk::kHome:
      return 7;
    default:
      return kNoDirection;
  }
}

}  // namespace

GameViewInput::GameViewInput(TFrmZnMain& main, Clock& clock, Display& display)
    : main_(main), clock_(clock), display_(display) {}

void GameViewInput::SetInventory(InventoryInput* inventory) {
  inventory_ = inventory != nullptr ? inventory : &no_inventory_;
}

void GameViewInput::SetFocus(GameViewFocus* focus) {
  focus_ = focus != nullptr ? focus : &no_focus_;
}

void GameViewInput::OpenChatEntry() {
  main_.Parts().bottom->OpenChatEntry();
}

bool GameViewInput::EdFocusKeyDown(uint16_t key, uint8_t shift) {
  const Subsystems& parts = main_.Parts();
  if ((shift & kShift) != 0) {
    inventory_->SetDragEnabled(true);
    parts.spell_book->SetDragEnabled(true);
  }
  if (key == vk::kReturn && (shift & kAlt) != 0) {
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

bool GameViewInput::PanelKey(uint16_t key, uint8_t shift) {
  // clang-format off
  switch (key) {
    case vk::kEscape: CloseOverlays(); break;
    case vk::kUp:
    case vk::kDown: return WhisperToCurrentTarget(shift);
    case 'A': ToggleAttributes(); break;
    case 'B': inventory_->ToggleStorage(); break;
    case 'I': ToggleInventory(); break;
    case 'M': ToggleSpellBook(); break;
    case 'X': LeaveOrMinimize(shift); break;
    case vk::kF1: main_.Parts().help->ToggleHelp(); break;
    case kKeyF5: main_.Parts().help->ToggleChatHistory(); break;
    case kKeyGrave: UseDrug(shift); break;
    case kKeyApostrophe: StartWhisper(shift); break;
    case kKeyImeProcess: break;  // the input method composes; the key itself means nothing
    default: return SpellKey(key);
  }
  // clang-format on
  return true;
}

void GameViewInput::CloseOverlays() {
  const Subsystems& parts = main_.Parts();
  parts.scene->StopScrollText();
  parts.menu->Hide();
  main_.State().RedrawRequested = true;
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
  main_.State().RedrawRequested = true;
}

void GameViewInput::ToggleInventory() {
  inventory_->ToggleInventory();
  focus_->FocusGameView();
  main_.State().RedrawRequested = true;
}

void GameViewInput::ToggleSpellBook() {
  main_.Parts().spell_book->ToggleSpellBook();
  focus_->FocusGameView();
  main_.State().RedrawRequested = true;
}

void GameViewInput::LeaveOrMinimize(uint8_t shift) {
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
  if (ctrl || (shift & kShift) != 0) {
    BottomPanel& bottom = *main_.Parts().bottom;
    const std::string target = ctrl ? bottom.ReplyTarget() : bottom.LastWhisperTarget();
    bottom.SetChatText(target.starts_with("/") ? target + " " : "/");
  }
  OpenChatEntry();
}

bool GameViewInput::SpellKey(uint16_t key) {
  if (key < '1' || key > '8') return false;
  main_.Parts().spell_book->SelectSpell(key - '1');
  return true;
}

void GameViewInput::GameKey(uint16_t key, bool& handled) {
  handled = true;
  // clang-format off
  switch (key) {
    case vk::kSpace: Strike(-1); return;
    case 'C': main_.SendData(outbound::KeyC()); return;
    case 'E': main_.SendData(outbound::KeyE()); return;
    case 'N': ToggleNoticeBoard(); return;
    case 'Q': main_.SendData(outbound::KeyQ()); return;
    case 'V': main_.SendData(outbound::KeyV()); return;
    case 'W': main_.SendData(outbound::KeyW()); return;
    case 'Z': main_.Parts().bottom->ToggleButtonPanel(); return;
    case kKeyComma: main_.SendData(outbound::PickUp()); return;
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
  return ch == vk::kReturn || ch == vk::kEscape;
}

void GameViewInput::EdFocusKeyUp(uint16_t /*key*/, uint8_t shift) {
  if ((shift & kShift) != 0) return;
  inventory_->SetDragEnabled(false);
  main_.Parts().spell_book->SetDragEnabled(false);
}

void GameViewInput::OnKeyDown(KeyEvent& e) {
  if (EdFocusKeyDown(e.key, e.shift)) e.handled = true;
}

void GameViewInput::OnKeyPress(KeyPressEvent& e) {
  if (EdFocusKeyPress(e.ch)) e.handled = true;
}

void GameViewInput::OnKeyUp(KeyEvent& e) {
  EdFocusKeyUp(e.key, e.shift);
}

}  // namespace vh
