#include "core/client_fixture.h"

#include <map>
#include <set>
#include <string>

namespace vh::testing {
namespace {

// Where each inbound type must arrive: a call on a subsystem, or a field of the main window.
std::string Expected(int type) {
  if (type <= 11 || type == 255) return "log_on.ProcessMessage";
  if ((type >= 15 && type <= 20) || type == 65) return "attributes.ProcessMessage";
  if ((type >= 21 && type <= 24) || type == 49 || type == 50) return "items.ProcessMessage";
  if (type == 25 || type == 26) return "spell_book.ProcessMessage";
  if ((type >= 41 && type <= 43) || type == 47) return "notice.ProcessMessage";
  static const std::set<int> actions = {28, 31, 32, 33, 34, 35, 37, 38, 39, 52, 60};
  if (actions.count(type)) return "manager.ApplyAction";
  static const std::map<int, std::string> own = {
      {13, "bottom.AddChatLine"},
      {27, "manager.AddOwnCharacter"},
      {29, "manager.AddCharacter"},
      {30, "manager.RemoveById"},
      {40, "manager.AddMovingSpell"},
      {51, "main.SendInterval"},
      {53, "libraries.Tile"},
      {54, "scene.StartScrollText"},
      {55, "sound.PlayEffect"},
      {64, "sound.PlayEffect"},
      {56, "sound.PlayMusic"},
      {57, "scene.SetDarkness"},
      {58, "manager.AddNpc"},
      {61, "manager.AddMonster"},
      {62, "menu.Show"},
      {63, "main.Follow"},
      {66, "main.ReEnter"},
      {67, "manager.SightMode"},
      {252, "main.Send"},
      {253, "bottom.NetState"},
  };
  auto it = own.find(type);
  return it == own.end() ? "" : it->second;
}

class DispatcherTest : public ClientTest {};

TEST_F(DispatcherTest, EveryTypeGoesWhereTheTableSays) {
  Connect();
  for (int type = 0; type < 256; ++type) {
    if (!client->sockets().Connected()) {  // message 66 closed the connection
      main().State().EndReEnter();
      main().FormActivate();
      Step();
      ASSERT_TRUE(client->sockets().Connected());
    }
    parts.log.calls.clear();
    const uint32_t interval_before = main().Session().Net().SendInterval;
    const FollowOrder follow_before = main().Handlers().Follow();
    const int queued = client->sockets().SendQueue().Count();

    // Every byte after the type is 1: ids, cells and word-string lengths are all non-zero.
    Bytes bytes(61, 1);
    bytes[0] = static_cast<uint8_t>(type);
    main().ProcessMessage(ToCom(bytes));

    std::set<std::string> seen;
    for (const std::string& call : parts.log.calls) seen.insert(call.substr(0, call.find(' ')));
    if (main().Session().Net().SendInterval != interval_before) seen.insert("main.SendInterval");
    if (main().Handlers().Follow().Pending && !follow_before.Pending) seen.insert("main.Follow");
    if (main().State().ReEnterPending()) seen.insert("main.ReEnter");
    if (client->sockets().SendQueue().Count() != queued) seen.insert("main.Send");

    const std::string expected = Expected(type);
    if (expected.empty()) {
      EXPECT_TRUE(seen.empty()) << "type " << type << " should have no effect";
    } else {
      EXPECT_TRUE(seen.count(expected)) << "type " << type << " should reach " << expected;
    }
    // A panel message reaches that panel only.
    if (expected.find(".ProcessMessage") != std::string::npos) {
      EXPECT_EQ(parts.log.calls.size(), 1u) << "type " << type;
    }
  }
}

TEST_F(DispatcherTest, PanelGetsTheWholeMessage) {
  // The client is made but not started: dispatching needs no connection.
  MakeClient();
  Bytes bytes = {23, 5, 0, 9, 8, 7};
  main().ProcessMessage(ToCom(bytes));
  ASSERT_EQ(parts.items.messages.size(), 1u);
  // The type byte is passed on too, so Len is the full 6 and the last value, 7, sits at index 5.
  EXPECT_EQ(parts.items.messages[0].Len, 6);
  EXPECT_EQ(parts.items.messages[0].Data[5], 7);
}

}  // namespace
}  // namespace vh::testing
