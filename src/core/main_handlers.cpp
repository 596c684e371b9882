#include "core/main_handlers.h"

#include "data/ascii_case.h"
#include "data/direction.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "protocol/inbound_messages.h"
#include "protocol/message_text.h"
#include "protocol/message_types.h"

#include <cstdio>

namespace vh {

namespace {

// Light grey (29 of 31 in each channel): the colour of speech in the chat list.
constexpr uint16_t kSpeechColour = (29 << 10) | (29 << 5) | 29;

// A file name from the server: true when it stays inside the data folder.
bool ServerNameAllowed(const std::string& name, const char* what) {
  if (DataFolder::Confined(name)) return true;
  Log(LogLevel::kWarning, "%s name from the server leaves the data folder, ignored", what);
  return false;
}

}  // namespace

MainHandlers::MainHandlers(const Subsystems& parts, MainSession& session, Clock& clock)
    : parts_(parts), session_(session), clock_(clock) {}

void MainHandlers::StartOver() {
  follow_.Pending = false;
  cur_tile_lib_ = "qdtil.til";
  cur_obj_lib_ = "qdobj.obj";
}

bool MainHandlers::FollowDue(uint32_t now) const {
  return follow_.Pending && Elapsed(now, follow_.Start + kFollowDelay) > 0;
}

void MainHandlers::ShowPosition(uint16_t x, uint16_t y) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%d", x, y);
  parts_.bottom->SetPositionText(text);
}

void MainHandlers::OnChatLine(const ChatLineMessage& m) {
  parts_.bottom->AddChatLine(m.Line, m.Colour, m.Background);
}

void MainHandlers::OnEnterMap(const EnterMapMessage& m) {
  parts_.scene->StopScrollText();
  parts_.menu->Hide();
  parts_.click->CancelClickAction();
  SplitText map = SplitAt(m.MapText, ',');
  parts_.scene->SetDarkness(m.Darkness);
  // A refused name still changes the map; its file is then missing like any unknown map.
  std::string path = "map\\" + map.head;
  ServerNameAllowed(path, "map");
  parts_.manager->ChangeMap(path);
  parts_.manager->SetSightMode(m.SightMode);
  player_id_ = m.PlayerId;
  parts_.manager->AddOwnCharacter("I", player_id_, m.Dir, m.X, m.Y, m.Look, m.Visual);
  ShowPosition(m.X, m.Y);
  parts_.bottom->SetMapText(SplitAt(map.tail, ',').head);
}

void MainHandlers::ApplyObjectAction(InType type, ObjectId id, const ActionParams& params,
                                     const TAppearance& look, uint16_t x, uint16_t y,
                                     uint16_t dir) {
  parts_.manager->ApplyAction(id, Code(type), params, look, x, y, dir);
}

void MainHandlers::OnCellAction(const CellActionMessage& m) {
  if (m.Type == InType::kPlace && m.Id == player_id_) parts_.click->CancelClickAction();
  ApplyObjectAction(m.Type, m.Id, {}, EventLook, m.X, m.Y, m.Dir);
  if (m.Type == InType::kStep && m.Id == player_id_) {
    uint16_t x = m.X, y = m.Y;
    StepInDirection(m.Dir, x, y);
    ShowPosition(x, y);
  }
}

void MainHandlers::OnSpeech(const SpeechMessage& m) {
  ActionParams params;
  params.Text = m.Text;
  ApplyObjectAction(m.Type, m.Id, params, EventLook, 0, 0, 0);
  parts_.bottom->AddChatLine(m.Text, kSpeechColour, 0);
}

void MainHandlers::OnDirAction(const DirActionMessage& m) {
  ApplyObjectAction(m.Type, m.Id, {}, EventLook, 0, 0, m.Dir);
}

void MainHandlers::OnByteAction(const ByteActionMessage& m) {
  ActionParams params;
  if (m.Type == InType::kHitFlash) params.FlashLevel = m.Value;
  if (m.Type == InType::kOneShotEffect) params.EffectNumber = m.Value;
  if (m.Type == InType::kAnimation) params.AnimationNumber = m.Value;
  ApplyObjectAction(m.Type, m.Id, params, EventLook, 0, 0, 0);
}

void MainHandlers::OnAppearanceChange(const AppearanceChangeMessage& m) {
  ActionParams params;
  params.Text = m.FullText;
  ApplyObjectAction(m.Type, m.Id, params, m.Look, 0, 0, 0);
}

void MainHandlers::OnVisualState(const VisualStateMessage& m) {
  ActionParams params;
  params.VisualState = m.Visual;
  ApplyObjectAction(m.Type, m.Id, params, EventLook, 0, 0, 0);
}

void MainHandlers::OnAddObject(const AddObjectMessage& m) {
  switch (m.Look.SpriteKind) {
    case 0:
    case 1:
      parts_.manager->AddCharacter(DisplayName(m.FullText), m.Id, m.Dir, m.X, m.Y, m.Look,
                                   m.FullText, m.Visual);
      break;
    case 2:
      parts_.manager->AddItem(DisplayName(m.FullText), m.Id, m.X, m.Y, m.Look, m.FullText,
                              m.Visual);
      break;
    case 4:
      parts_.manager->AddStandingSpell(m.Id, m.Dir, m.Look, m.X, m.Y);
      break;
    default:
      break;
  }
}

void MainHandlers::OnRemoveObject(const RemoveObjectMessage& m) {
  parts_.manager->RemoveById(m.Id);
}

void MainHandlers::OnMovingSpell(const MovingSpellMessage& m) {
  parts_.manager->AddMovingSpell(m.Caster, m.TargetX, m.TargetY, m.Look, m.Pattern, m.Speed,
                                 m.TrailLength, m.TrailFade);
}

void MainHandlers::OnAddCreature(const AddCreatureMessage& m) {
  if (m.Type == InType::kAddNpc) {
    parts_.manager->AddNpc(m.Name, m.Id, m.Dir, m.X, m.Y, m.Look, m.FrameDelay, m.AnimationTable);
  } else {
    parts_.manager->AddMonster(m.Name, m.Id, m.Dir, m.X, m.Y, m.Look, m.FrameDelay,
                               m.AnimationTable);
  }
}

void MainHandlers::OnLibraryChange(const TextMessage& m) {
  SplitText tile = SplitAt(m.Text, ',');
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

void MainHandlers::OnScrollPage(const TextMessage& m) {
  if (parts_.attributes->Visible()) parts_.attributes->Hide();
  if (parts_.items->Visible()) parts_.items->Hide();
  if (parts_.spell_book->Visible()) parts_.spell_book->Hide();
  if (parts_.help->Visible()) parts_.help->Hide();
  if (parts_.notice->Visible()) parts_.notice->Hide();
  if (ServerNameAllowed(m.Text, "scroll page")) parts_.scene->StartScrollText(m.Text);
}

void MainHandlers::OnSoundEffect(const SoundEffectMessage& m) {
  parts_.sound->PlayEffect(m.Number);
}

void MainHandlers::OnSoundNumber(const ValueMessage& m) {
  parts_.sound->PlayEffect(m.Value);
}

void MainHandlers::OnDarkness(const ValueMessage& m) {
  parts_.scene->SetDarkness(m.Value);
}

void MainHandlers::OnDarknessAndSight(const DarknessAndSightMessage& m) {
  parts_.scene->SetDarkness(m.Darkness);
  parts_.manager->SetSightMode(m.SightMode);
}

void MainHandlers::OnFollowOrder(const FollowOrderMessage& m) {
  follow_.Start = clock_.Now();
  follow_.X = m.X;
  follow_.Y = m.Y;
  follow_.Pending = true;
}

}  // namespace vh
