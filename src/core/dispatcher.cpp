// The dispatcher: a route for every inbound message type, one handler per route.
#include "core/frm_zn_main.h"

#include <array>
#include <initializer_list>

namespace vh {

namespace {

enum class Route : uint8_t {
  kIgnored,
  kLogOn,
  kAttributes,
  kItems,
  kSpellBook,
  kNotice,
  kChatLine,
  kEnterMap,
  kObjectAction,
  kAddObject,
  kRemoveObject,
  kMovingSpell,
  kSendInterval,
  kLibraryChange,
  kScrollPage,
  kBuiltInSound,
  kMusic,
  kDarkness,
  kDarknessAndSight,
  kAddNpcOrMonster,
  kOverlayMenu,
  kFollowOrder,
  kServerChange,
  kAddressQuery,
  kNetStateAnswer,
};

constexpr std::array<Route, 256> MakeRoutes() {
  std::array<Route, 256> r{};  // everything not listed: no effect
  auto set = [&r](std::initializer_list<int> types, Route route) {
    for (int t : types) r[static_cast<size_t>(t)] = route;
  };
  set({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 255}, Route::kLogOn);
  set({15, 16, 17, 18, 19, 20, 65}, Route::kAttributes);
  set({21, 22, 23, 24, 49, 50}, Route::kItems);
  set({25, 26}, Route::kSpellBook);
  set({41, 42, 43, 47}, Route::kNotice);
  set({13}, Route::kChatLine);
  set({27}, Route::kEnterMap);
  set({28, 31, 32, 33, 34, 35, 37, 38, 39, 52, 60}, Route::kObjectAction);
  set({29}, Route::kAddObject);
  set({30}, Route::kRemoveObject);
  set({40}, Route::kMovingSpell);
  set({51}, Route::kSendInterval);
  set({53}, Route::kLibraryChange);
  set({54}, Route::kScrollPage);
  set({55, 64}, Route::kBuiltInSound);
  set({56}, Route::kMusic);
  set({57}, Route::kDarkness);
  set({67}, Route::kDarknessAndSight);
  set({58, 61}, Route::kAddNpcOrMonster);
  set({62}, Route::kOverlayMenu);
  set({63}, Route::kFollowOrder);
  set({66}, Route::kServerChange);
  set({252}, Route::kAddressQuery);
  set({253}, Route::kNetStateAnswer);
  return r;
}

constexpr std::array<Route, 256> kRoutes = MakeRoutes();

}  // namespace

void TFrmZnMain::ProcessMessage(const TComData& message) {
  const TComData m = message;  // handlers work on a private copy
  // clang-format off
  switch (kRoutes[m.Data[0]]) {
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
    case Route::kAddressQuery: OnAddressQuery(); break;
    case Route::kNetStateAnswer: OnNetStateAnswer(); break;
  }
  // clang-format on
}

}  // namespace vh
