// The dispatcher: the route of every inbound message type from the table of message types,
// one handler per route.
#include "core/frm_zn_main.h"
#include "protocol/message_types.h"

#include <array>

namespace vh {

namespace {

// One entry for each value of a message's first byte, worked out at compile time, so the lookup
// below needs no range check.
constexpr std::array<Route, 256> kRoutes = InboundRoutes();

}  // namespace

// The first byte alone chooses the route, and one handler at most runs for a message. The calls
// through parts_ have no null checks: they rely on each slot being filled before the parts reach
// this window.
void TFrmZnMain::ProcessMessage(const TComData& message) {
  // If a handler causes the caller's message to be overwritten, the bytes it is still reading stay
  // the same.
  const TComData m = message;  // handlers work on a private copy
  // clang-format off
  switch (kRoutes[m.Data[0]]) {
    // Types with this route end here without a trace. The switch has no default, which lets a
    // compiler warn when a new Route has no case.
    case Route::kIgnored: break;
    case Route::kLogOn: parts_.log_on->ProcessMessage(m); break;
    case Route::kAttributes: parts_.attributes->ProcessMessage(m); break;
    case Route::kItems: parts_.items->ProcessMessage(m); break;
    case Route::kSpellBook: parts_.spell_book->ProcessMessage(m); break;
    case Route::kNotice: parts_.notice->ProcessMessage(m); break;
    case Route::kChatLine: OnChatLine(m); break;
    case Route::kEnterMap: OnEnterMap(m); break;
    case Route::kObjectAction: OnObjectAction(m); break;
    case Route::kAddObject: OnAddObject(m); break;
    case Route::kRemoveObject: OnRemoveObject(m); break;
    case Route::kMovingSpell: OnMovingSpell(m); break;
    case Route::kSendInterval: OnSendInterval(m); break;
    case Route::kLibraryChange: OnLibraryChange(m); break;
    case Route::kScrollPage: OnScrollPage(m); break;
    case Route::kBuiltInSound: OnBuiltInSound(m); break;
    case Route::kMusic: parts_.sound->PlayMusic(m); break;
    case Route::kDarkness: OnDarkness(m); break;
    case Route::kDarknessAndSight: OnDarknessAndSight(m); break;
    case Route::kAddNpcOrMonster: OnAddNpcOrMonster(m); break;
    case Route::kOverlayMenu: parts_.menu->ProcessMessage(m); break;
    case Route::kFollowOrder: OnFollowOrder(m); break;
    case Route::kServerChange: OnServerChange(m); break;
    // This handler and the next take no message: the type by itself is all they act on.
    case Route::kAddressQuery: OnAddressQuery(); break;
    case Route::kNetStateAnswer: OnNetStateAnswer(); break;
  }
  // clang-format on
}

}  // namespace vh
