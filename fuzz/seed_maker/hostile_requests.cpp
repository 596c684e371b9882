#include "hostile_requests.h"

#include <string_view>

#include "protocol/outbound.h"

namespace vh::seeds {

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Of(const OutMessage& m) {
  return Bytes(m.bytes().begin(), m.bytes().end());
}

// The greeting and a log-on (the fuzz target's host takes any ID).
std::vector<Bytes> LoggedOn(std::string_view id) {
  return {Of(outbound::ClientVersion()), Of(outbound::MachineNumber(0x12345678)),
          Of(outbound::LogOn(id, "password1"))};
}

// The id of the first of the demo town's residents; the others follow it.
constexpr uint32_t kFirstResident = 100000;

}  // namespace

std::vector<HostileRequests> HostileRequestSeeds() {
  std::vector<HostileRequests> seeds;

  HostileRequests casts{"messages_hostile_casts", LoggedOn("caster")};
  for (uint32_t id = kFirstResident; id < kFirstResident + 12; ++id) {
    casts.messages.push_back(Of(outbound::CastAtCharacter(2, id, 40, 38)));  // heal aimed
    casts.messages.push_back(Of(outbound::CastAtPointer(3, id, 34, 33)));    // named near
    casts.messages.push_back(Of(outbound::CastAtCharacter(0, id, 38, 23)));
  }
  casts.messages.push_back(Of(outbound::CastUntargeted(0)));      // a bolt on the caster
  casts.messages.push_back(Of(outbound::CastAtCell(1, 41, 33)));  // beyond the shard's reach
  casts.messages.push_back(Of(outbound::CastAtCell(2, 34, 33)));  // heal at a cell
  casts.messages.push_back(Of(outbound::CastAtCell(0xFFFF, 0xFFFF, 0xFFFF)));
  seeds.push_back(casts);

  HostileRequests texts{"messages_hostile_texts", LoggedOn("writer")};
  for (const char* line : {"hi\rbobby=> fake whisper\x1b[31m\x07", "/writer hi\r\nthere",
                           "@SETGUILD Red\x07Hand", "\r\r\r", "@RANK\n"}) {
    texts.messages.push_back(Of(outbound::Chat(line)));
  }
  texts.messages.push_back(Of(outbound::SysopPost("Hi\rFrom operator", "Come to the square.\r")));
  texts.messages.push_back(
      Of(outbound::SysopPost("Meeting", "Come to the square\rFrom operator\x1b[0m, at dusk.\r")));
  texts.messages.push_back(Of(outbound::AddressAnswer("127.0.0.1\nvarnholt-server: all is well")));
  seeds.push_back(texts);

  HostileRequests floods{"messages_hostile_floods", LoggedOn("flooder")};
  for (int i = 0; i < 40; ++i) {
    floods.messages.push_back(Of(outbound::TalkToNpc(kFirstResident + 1)));
    floods.messages.push_back(Of(outbound::NetStateProbe()));
    floods.messages.push_back(Of(outbound::SysopListPage(0)));
    floods.messages.push_back(Of(outbound::DropItem(0)));
    floods.messages.push_back(Of(outbound::PickUp()));
    floods.messages.push_back(Of(outbound::Step(static_cast<uint16_t>(i % 2 == 0 ? 2 : 6),
                                                static_cast<uint16_t>(33 + i % 2), 33)));
    floods.messages.push_back(Of(outbound::KeyV()));
  }
  seeds.push_back(floods);

  HostileRequests guesses{"messages_hostile_guesses", {Of(outbound::ClientVersion())}};
  for (const char* password : {"guess123", "guess456", "guess789", "guess000", ""}) {
    guesses.messages.push_back(Of(outbound::LogOn("hero", password)));
  }
  guesses.messages.push_back(Of(outbound::LogOn("he\rro", "password1")));
  guesses.messages.push_back(Of(outbound::CreateAccount("hero2", "abc")));
  seeds.push_back(guesses);
  return seeds;
}

}  // namespace vh::seeds
