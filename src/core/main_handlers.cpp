// Handlers of the inbound messages the main window takes itself.
#include "core/frm_zn_main.h"
#include "data/ascii_case.h"
#include "data/direction.h"
#include "platform/log.h"
#include "protocol/message_reader.h"
#include "protocol/message_text.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"

#include <cstdio>

namespace vh {

namespace {

// Light grey (29 of 31 in each channel): the colour of speech in the chat list.
constexpr uint16_t kSpeechColour = (29 << 10) | (29 << 5) | 29;

}  // namespace

bool TFrmZnMain::ServerNameAllowed(const std::string& name, const char* what) const {
  if (DataFolder::Confined(name)) return true;
  Log(LogLevel::kWarning, "%s name from the server leaves the data folder, ignored", what);
  return false;
}

void TFrmZnMain::ShowPosition(uint16_t x, uint16_t y) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%d", x, y);
  parts_.bottom->SetPositionText(text);
}

// Offsets into a message count from its type byte at 0. Here the text colour is the word at 1, and
// the text is read from 5.
void TFrmZnMain::OnChatLine(const TComData& m) {
  MessageReader r(m);
  parts_.bottom->AddChatLine(r.WordString(5), r.U16(1), r.U16(3));
}

void TFrmZnMain::OnEnterMap(const TComData& m) {
  MessageReader r(m);
  // What was open or pending belongs to the old map: the click's target cell would mean another
  // place on the new one.
  parts_.scene->StopScrollText();
  parts_.menu->Hide();
  Click.Action = ClickKind::kNone;
  // The text at 39 is a comma-separated list: "cave,Old Cave" changes to map\cave and puts Old
  // Cave in the bottom panel.
  SplitText map = SplitAt(r.WordString(39), ',');
  parts_.scene->SetDarkness(r.U8(1));
  // A refused name still changes the map; its file is then missing like any unknown map.
  std::string path = "map\\" + map.head;
  ServerNameAllowed(path, "map");
  parts_.manager->ChangeMap(path);
  parts_.manager->SetSightMode(r.U8(38));
  player_id_ = r.Id(2);
  const uint16_t x = r.U16(12);
  const uint16_t y = r.U16(14);
  parts_.manager->AddOwnCharacter("I", player_id_, r.U16(10), x, y, r.Appearance(16), r.Visual(29));
  ShowPosition(x, y);
  parts_.bottom->SetMapText(SplitAt(map.tail, ',').head);
}

// Turns one message about an object into a single ApplyAction call. Each type fills only the
// fields it carries; the rest keep their defaults, so a speech message passes a zero cell and
// direction. Types outside the switch are ignored.
void TFrmZnMain::OnObjectAction(const TComData& m) {
  MessageReader r(m);
  const InType type = r.InboundType();
  const ObjectId id = r.Id(1);
  ActionParams params;
  TAppearance look = EventLook;
  uint16_t x = 0, y = 0, dir = 0;
  switch (type) {
    case InType::kPlace:
    case InType::kStep:
      dir = r.U16(5);
      x = r.U16(7);
      y = r.U16(9);
      break;
    case InType::kSpeech:
      params.Text = r.WordString(6);
      break;
    case InType::kStrike:
    case InType::kTurn:
    case InType::kCast:
      dir = r.U16(5);
      break;
    case InType::kHitFlash:
      params.FlashLevel = r.U8(5);
      break;
    case InType::kOneShotEffect:
      params.EffectNumber = r.U8(5);
      break;
    case InType::kAppearanceChange:
      look = r.Appearance(5);
      params.Text = r.WordString(18);
      break;
    case InType::kVisualState:
      params.VisualState = r.Visual(5);
      break;
    case InType::kAnimation:
      params.AnimationNumber = r.U8(5);
      break;
    default:
      return;
  }
  // Being placed by the server cancels the player's pending click action, so it does not carry on
  // from the new cell.
  if (type == InType::kPlace && id == player_id_) Click.Action = ClickKind::kNone;
  parts_.manager->ApplyAction(id, Code(type), params, look, x, y, dir);
  // ApplyAction gets the cell as sent, where the step starts. StepInDirection then advances the
  // local copy, so the position label shows the cell being entered.
  if (type == InType::kStep && id == player_id_) {
    StepInDirection(dir, x, y);
    ShowPosition(x, y);
  }
  if (type == InType::kSpeech) parts_.bottom->AddChatLine(params.Text, kSpeechColour, 0);
}

// The layout is packed: the ID takes 4 bytes from 1, the appearance 13 from 11 and the visual
// state 9 from 24, which puts the text at 33.
void TFrmZnMain::OnAddObject(const TComData& m) {
  MessageReader r(m);
  const ObjectId id = r.Id(1);
  const uint16_t dir = r.U16(5);
  const uint16_t x = r.U16(7);
  const uint16_t y = r.U16(9);
  const TAppearance look = r.Appearance(11);
  const TVisualState visual = r.Visual(24);
  const std::string full = r.WordString(33);
  // SpriteKind picks the manager call: 0 and 1 are characters, 2 an item, which takes no
  // direction, and 4 a standing spell, which takes no name. Other kinds add nothing.
  switch (look.SpriteKind) {
    case 0:
    case 1:
      parts_.manager->AddCharacter(DisplayName(full), id, dir, x, y, look, full, visual);
      break;
    case 2:
      parts_.manager->AddItem(DisplayName(full), id, x, y, look, full, visual);
      break;
    case 4:
      parts_.manager->AddStandingSpell(id, dir, look, x, y);
      break;
    default:
      break;
  }
}

void TFrmZnMain::OnRemoveObject(const TComData& m) {
  parts_.manager->RemoveById(MessageReader(m).Id(1));
}

void TFrmZnMain::OnMovingSpell(const TComData& m) {
  MessageReader r(m);
  parts_.manager->AddMovingSpell(r.Id(1), r.U16(5), r.U16(7), r.Appearance(9), r.U8(22), r.U8(23),
                                 r.U8(24), r.U8(25));
}

void TFrmZnMain::OnAddNpcOrMonster(const TComData& m) {
  MessageReader r(m);
  std::array<uint8_t, 20> table{};
  r.Copy(26, table.data(), table.size());
  const std::string name = r.WordString(46);
  if (r.InboundType() == InType::kAddNpc) {
    parts_.manager->AddNpc(name, r.Id(1), r.U16(5), r.U16(7), r.U16(9), r.Appearance(11), r.U16(24),
                           table);
  } else {
    parts_.manager->AddMonster(name, r.Id(1), r.U16(5), r.U16(7), r.U16(9), r.Appearance(11),
                               r.U16(24), table);
  }
}

// At 0, the first tick on which the clock has moved since the last flush sends again.
void TFrmZnMain::OnSendInterval(const TComData& m) {
  net_.SendInterval = MessageReader(m).U16(1);
}

// Expects "tiles,objects". An empty field, or the current name compared without case, changes
// nothing, so with qdtil.til current "QDTIL.TIL,cave.obj" loads the object library alone.
void TFrmZnMain::OnLibraryChange(const TComData& m) {
  SplitText tile = SplitAt(MessageReader(m).WordString(1), ',');
  if (!tile.head.empty() && !EqualsIgnoreCase(tile.head, cur_tile_lib_) &&
      ServerNameAllowed(tile.head, "tile library")) {
    cur_tile_lib_ = tile.head;
    parts_.libraries->LoadTileLibrary(tile.head);
  }
  SplitText object = SplitAt(tile.tail, ',');
  if (!object.head.empty() && !EqualsIgnoreCase(object.head, cur_obj_lib_) &&
      ServerNameAllowed(object.head, "object library")) {
    cur_obj_lib_ = object.head;
    parts_.libraries->LoadObjectLibrary(object.head);
  }
}

// The panels close first because DrawFrame draws nothing while the spell book, notice or help is
// visible. They close even when the page name is then refused.
void TFrmZnMain::OnScrollPage(const TComData& m) {
  if (parts_.attributes->Visible()) parts_.attributes->Hide();
  if (parts_.items->Visible()) parts_.items->Hide();
  if (parts_.spell_book->Visible()) parts_.spell_book->Hide();
  if (parts_.help->Visible()) parts_.help->Hide();
  if (parts_.notice->Visible()) parts_.notice->Hide();
  const std::string file = MessageReader(m).WordString(1);
  if (ServerNameAllowed(file, "scroll page")) parts_.scene->StartScrollText(file);
}

void TFrmZnMain::OnBuiltInSound(const TComData& m) {
  MessageReader r(m);
  parts_.sound->PlayEffect(r.U16(r.InboundType() == InType::kSoundEffect ? 6 : 1));
}

void TFrmZnMain::OnDarkness(const TComData& m) {
  parts_.scene->SetDarkness(MessageReader(m).U16(1));
}

void TFrmZnMain::OnDarknessAndSight(const TComData& m) {
  MessageReader r(m);
  parts_.scene->SetDarkness(r.U8(1));
  parts_.manager->SetSightMode(r.U8(2));
}

// Only notes the order; Timer1Timer turns it into a walk after kFollowDelay, 1800 ms. A newer
// order replaces the cell and restarts the wait.
void TFrmZnMain::OnFollowOrder(const TComData& m) {
  MessageReader r(m);
  follow_.Start = platform_.clock().Now();
  follow_.X = r.U16(1);
  follow_.Y = r.U16(3);
  follow_.Pending = true;
}

void TFrmZnMain::OnServerChange(const TComData& m) {
  const std::string address = MessageReader(m).WordString(1);
  state_.BeginReEnter();
  if (sockets_ != nullptr) sockets_->MainSocket().Close();
  TimerNetState.SetEnabled(false);
  TimerReEnter.SetEnabled(true);
  re_enter_since_ = platform_.clock().Now();
  if (sockets_ != nullptr) sockets_->MainSocket().SetAddress(address);
  ShowReconnecting();
}

void TFrmZnMain::OnAddressQuery() {
  if (sockets_ == nullptr) return;
  SendData(outbound::AddressAnswer(sockets_->MainSocket().Address()));
}

// The time runs from PingSentAt, which Timer1Timer stamps on sending the probe. Short values are
// padded to five places, so 87 gets three leading spaces.
void TFrmZnMain::OnNetStateAnswer() {
  char text[16];
  std::snprintf(text, sizeof text, "%5d", Elapsed(platform_.clock().Now(), net_.PingSentAt));
  parts_.bottom->SetNetStateText(text);
}

}  // namespace vh
