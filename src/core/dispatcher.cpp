// The dispatcher: the route of every inbound message type from the table of message types,
// one handler per route, each handed the record of its message.
#include "core/frm_zn_main.h"
#include "platform/log.h"
#include "protocol/inbound_messages.h"
#include "protocol/message_names.h"
#include "protocol/message_types.h"
#include "protocol/wire_io.h"

#include <array>

namespace vh {

namespace {

// One entry for each value of a message's first byte, worked out at compile time, so the lookup
// below needs no range check.
constexpr std::array<Route, 256> kRoutes = InboundRoutes();

// The record of a message; one shorter than its layout reads its missing fields as zero, which
// a verbose log notes.
template <class Record>
Record Read(const TComData& m) {
  bool whole = true;
  Record record = Decode<Record>(m, &whole);
  if (!whole && VerboseLogging())
    Log(LogLevel::kInfo, "message %d (%s) is shorter than its layout", m.Data[0],
        InboundName(m.Data[0]));
  return record;
}

}  // namespace

void TFrmZnMain::ProcessMessage(const TComData& message) {
  const TComData m = message;  // handlers work on a private copy
  const auto type = static_cast<InType>(m.Data[0]);
  // clang-format off
  switch (kRoutes[m.Data[0]]) {
    case Route::kIgnored: break;
    case Route::kLogOn: parts_.log_on->ProcessMessage(m); break;
    case Route::kAttributes: parts_.attributes->ProcessMessage(m); break;
    case Route::kItems: parts_.items->ProcessMessage(m); break;
    case Route::kSpellBook: parts_.spell_book->ProcessMessage(m); break;
    case Route::kNotice: parts_.notice->ProcessMessage(m); break;
    case Route::kChatLine: handlers_.OnChatLine(Read<ChatLineMessage>(m)); break;
    case Route::kEnterMap: handlers_.OnEnterMap(Read<EnterMapMessage>(m)); break;
    case Route::kObjectAction: DispatchObjectAction(m); break;
    case Route::kAddObject: handlers_.OnAddObject(Read<AddObjectMessage>(m)); break;
    case Route::kRemoveObject: handlers_.OnRemoveObject(Read<RemoveObjectMessage>(m)); break;
    case Route::kMovingSpell: handlers_.OnMovingSpell(Read<MovingSpellMessage>(m)); break;
    case Route::kSendInterval: handlers_.OnSendInterval(Read<SendIntervalMessage>(m)); break;
    case Route::kLibraryChange: handlers_.OnLibraryChange(Read<TextMessage>(m)); break;
    case Route::kScrollPage: handlers_.OnScrollPage(Read<TextMessage>(m)); break;
    case Route::kBuiltInSound:
      if (type == InType::kSoundEffect) handlers_.OnSoundEffect(Read<SoundEffectMessage>(m));
      else handlers_.OnSoundNumber(Read<ValueMessage>(m));
      break;
    case Route::kMusic: parts_.sound->PlayMusic(Read<MusicMessage>(m)); break;
    case Route::kDarkness: handlers_.OnDarkness(Read<ValueMessage>(m)); break;
    case Route::kDarknessAndSight: handlers_.OnDarknessAndSight(Read<DarknessAndSightMessage>(m)); break;
    case Route::kAddNpcOrMonster: handlers_.OnAddCreature(Read<AddCreatureMessage>(m)); break;
    case Route::kOverlayMenu: parts_.menu->Show(Read<MenuMessage>(m)); break;
    case Route::kFollowOrder: handlers_.OnFollowOrder(Read<FollowOrderMessage>(m)); break;
    case Route::kServerChange: handlers_.OnServerChange(Read<TextMessage>(m)); break;
    case Route::kAddressQuery: handlers_.OnAddressQuery(); break;
    case Route::kNetStateAnswer: handlers_.OnNetStateAnswer(); break;
  }
  // clang-format on
}

void TFrmZnMain::DispatchObjectAction(const TComData& m) {
  // clang-format off
  switch (static_cast<InType>(m.Data[0])) {
    case InType::kPlace:
    case InType::kStep: handlers_.OnCellAction(Read<CellActionMessage>(m)); break;
    case InType::kSpeech: handlers_.OnSpeech(Read<SpeechMessage>(m)); break;
    case InType::kStrike:
    case InType::kTurn:
    case InType::kCast: handlers_.OnDirAction(Read<DirActionMessage>(m)); break;
    case InType::kHitFlash:
    case InType::kOneShotEffect:
    case InType::kAnimation: handlers_.OnByteAction(Read<ByteActionMessage>(m)); break;
    case InType::kAppearanceChange: handlers_.OnAppearanceChange(Read<AppearanceChangeMessage>(m)); break;
    case InType::kVisualState: handlers_.OnVisualState(Read<VisualStateMessage>(m)); break;
    default: break;
  }
  // clang-format on
}

}  // namespace vh
