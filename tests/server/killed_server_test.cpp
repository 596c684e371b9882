// The server killed (SIGKILL) in the middle of trading and fighting: every change of items, gold
// and experience that a player was told of is in the database.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "frame_client.h"
#include "protocol/inbound_messages.h"
#include "protocol/message_types.h"
#include "protocol/outbound.h"
#include "protocol/wire_io.h"
#include "server/accounts/accounts.h"
#include "server/network/server_process.h"
#include "world_data.h"

namespace vh::server {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::vector<uint8_t> Bytes(const OutMessage& m) {
  return std::vector<uint8_t>(m.data(), m.data() + m.length());
}

uint32_t U32At1(const std::vector<uint8_t>& m) {
  return m.size() < 5 ? 0 : static_cast<uint32_t>(m[1] | m[2] << 8 | m[3] << 16 | m[4] << 24);
}

// What one player was told of its character.
struct Told {
  int32_t gold = 0, experience = 0;
  std::array<bool, kBagSlots> bag{};
  int last_filled = -1;
  uint32_t merchant = 0;

  explicit Told(const Sheet& sheet) : gold(sheet.gold), experience(sheet.experience) {
    for (int i = 0; i < kBagSlots; ++i) bag[static_cast<size_t>(i)] = !sheet.bag[i].Empty();
  }
  void Apply(const std::vector<uint8_t>& m) {
    if (m.size() < 2) return;
    switch (static_cast<InType>(m[0])) {
      case InType::kGold:
        gold = static_cast<int32_t>(U32At1(m));
        break;
      case InType::kExperience:
        experience = static_cast<int32_t>(U32At1(m));
        break;
      case InType::kBagSlotFilled:
        if (m[1] < kBagSlots) bag[m[1]] = true;
        last_filled = m[1];
        break;
      case InType::kBagSlotEmptied:
        if (m[1] < kBagSlots) bag[m[1]] = false;
        break;
      case InType::kAddNpc: {
        const auto npc = Decode<AddCreatureMessage>(m);
        if (npc.Name == "Merchant") merchant = npc.Id;
        break;
      }
      default:
        break;
    }
  }
};

// Sends the request, then a probe, and takes in everything up to the probe's answer: what the
// request brought has left the server by then.
std::vector<std::vector<uint8_t>> Exchange(FrameClient& client, Told& told,
                                           const std::vector<uint8_t>& request) {
  std::vector<std::vector<uint8_t>> got;
  if (!request.empty() && !client.Send(request)) return got;
  if (!client.Send(Bytes(outbound::NetStateProbe()))) return got;
  for (auto& m : client.Until(Code(InType::kNetStateAnswer), 5000)) {
    told.Apply(m);
    got.push_back(std::move(m));
  }
  return got;
}

bool Has(const std::vector<std::vector<uint8_t>>& messages, InType type) {
  return !FirstOf(messages, Code(type)).empty();
}

TEST(KilledServerTest, WhatThePlayersWereToldOfItemsGoldAndExperienceSurvives) {
  std::string error;
  const std::string data = WorldDataDir(error);
  ASSERT_FALSE(data.empty()) << error;
  const std::string db = testing::TempDir() + "killed_" + std::to_string(getpid()) + ".db";
  for (const char* end : {"", "-wal", "-shm"}) std::remove((db + end).c_str());
  {
    // The trader next to the merchant (36,27), the fighter next to the slime (40,38).
    Accounts accounts;
    ASSERT_TRUE(accounts.Open(db, error)) << error;
    for (const auto& [id, x, y] : {std::tuple{"trader", 36, 28}, std::tuple{"fighter", 39, 38}}) {
      ASSERT_EQ(accounts.Create(id, ""), Accounts::Result::kDone);
      CharacterState state;
      state.placed = true;
      state.x = static_cast<uint16_t>(x);
      state.y = static_cast<uint16_t>(y);
      state.dir = 2;
      state.has_sheet = true;
      state.sheet = NewSheet();
      ASSERT_EQ(accounts.SaveCharacters({{id, state}}), Accounts::Result::kDone);
    }
  }
  ServerProcess server;
  ASSERT_TRUE(server.Start({"--world", data, "--db", db, "--open"}, error)) << error;
  FrameClient trader, fighter;
  Told trader_told(NewSheet()), fighter_told(NewSheet());
  for (auto [client, told, id] : {std::tuple{&trader, &trader_told, "trader"},
                                  std::tuple{&fighter, &fighter_told, "fighter"}}) {
    ASSERT_TRUE(client->Connect(server.Port()));
    ASSERT_TRUE(client->Send({2, 10, 0}));
    ASSERT_TRUE(client->Send(Bytes(outbound::LogOn(id, ""))));
    ASSERT_TRUE(Has(Exchange(*client, *told, {}), InType::kEnterMap)) << id;
  }
  ASSERT_NE(trader_told.merchant, 0u);

  // Buying a life drug (20 gold) and selling it back (10), the fighter striking the slime
  // (a blow counts every 400 ms) until it falls and brings experience and gold.
  int sales = 0;
  auto last_blow = SteadyClock::now() - std::chrono::seconds(1);
  const auto deadline = SteadyClock::now() + std::chrono::seconds(60);
  while ((sales < 3 || fighter_told.experience == 0) && SteadyClock::now() < deadline) {
    if (sales < 3) {
      const auto menu =
          Exchange(trader, trader_told, Bytes(outbound::TalkToNpc(trader_told.merchant)));
      if (Has(menu, InType::kOverlayMenu)) {
        trader_told.last_filled = -1;
        Exchange(trader, trader_told, Bytes(outbound::MenuChoice(trader_told.merchant, 0, "")));
        ASSERT_GE(trader_told.last_filled, 0) << "the drug was bought";
        if (Has(Exchange(trader, trader_told,
                         Bytes(outbound::SellItem(static_cast<uint16_t>(trader_told.last_filled)))),
                InType::kGold)) {
          ++sales;
        }
      }
    }
    if (SteadyClock::now() - last_blow > std::chrono::milliseconds(420)) {
      Exchange(fighter, fighter_told, Bytes(outbound::Strike(2)));
      last_blow = SteadyClock::now();
    } else {
      // The world goes on meanwhile (the slime strikes back).
      Exchange(fighter, fighter_told, {});
    }
  }
  ASSERT_EQ(sales, 3);
  ASSERT_GT(fighter_told.experience, 0);
  ASSERT_EQ(trader_told.gold, 50 - 3 * 10);

  // Killed at once after the last answers, without a chance to store anything more.
  ASSERT_EQ(kill(server.Pid(), SIGKILL), 0);
  server.Wait(10000);
  for (auto [client, told] :
       {std::pair{&trader, &trader_told}, std::pair{&fighter, &fighter_told}}) {
    for (std::vector<uint8_t> m = client->Receive(200); !m.empty(); m = client->Receive(200)) {
      told->Apply(m);
    }
  }
  Accounts accounts;
  ASSERT_TRUE(accounts.Open(db, error)) << error;
  for (auto [id, told] : {std::pair{"trader", &trader_told}, std::pair{"fighter", &fighter_told}}) {
    Account account;
    ASSERT_EQ(accounts.Find(id, account), Accounts::Result::kDone) << id;
    const Sheet& sheet = account.character.sheet;
    EXPECT_EQ(sheet.gold, told->gold) << id;
    EXPECT_EQ(sheet.experience, told->experience) << id;
    for (int i = 0; i < kBagSlots; ++i) {
      EXPECT_EQ(!sheet.bag[static_cast<size_t>(i)].Empty(), told->bag[static_cast<size_t>(i)])
          << id << " bag slot " << i;
    }
  }
  for (const char* end : {"", "-wal", "-shm"}) std::remove((db + end).c_str());
}

}  // namespace
}  // namespace vh::server
