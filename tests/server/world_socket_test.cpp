// The world over a real socket: the server process in world mode, spoken to with the client's
// own codec.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame_client.h"
#include "net/frame_codec.h"
#include "platform/work_file.h"
#include "server/network/server_process.h"
#include "server/world/world.h"
#include "server/world/world_map.h"
#include "server/world/world_messages.h"
#include "world_data.h"

namespace vh::server {
namespace {

class WorldSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    data_ = WorldDataDir(error);
    ASSERT_FALSE(data_.empty()) << error;
    ASSERT_TRUE(map_.Load(data_, "Town.map", error)) << error;
  }
  // Starts the server, connects, greets and logs on; returns what came up to message 27.
  std::vector<Message> Enter(const std::vector<std::string>& extra) {
    std::vector<std::string> options = {"--world", data_, "--open"};
    options.insert(options.end(), extra.begin(), extra.end());
    std::string error;
    EXPECT_TRUE(server_.Start(options, error)) << error;
    EXPECT_TRUE(client_.Connect(server_.Port()));
    EXPECT_TRUE(client_.Send({2, 10, 0}));
    EXPECT_TRUE(client_.Send({255, 1, 2, 3, 4}));
    EXPECT_TRUE(client_.Send(LogOnRequest("hero", "secret")));
    return client_.Until(Code(InType::kEnterMap), 10000);
  }

  std::string data_;
  WorldMap map_;
  ServerProcess server_;
  FrameClient client_;
};

TEST_F(WorldSocketTest, LogOnIsAcceptedAndTheTownIsEntered) {
  const std::string record = vh::testing::WorkFile("server_test_world_record.txt");
  const std::vector<Message> sent = Enter({"--record", record});
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent.front(), (Message{4, 0, 0}));
  EXPECT_EQ(sent.back()[0], Code(InType::kEnterMap));
  EXPECT_EQ(ReadWord(sent.back(), 39), "Town.map,Varnholt");
  client_.Send({52, 0, 0});
  EXPECT_FALSE(client_.Until(Code(InType::kNetStateAnswer), 5000).empty());
  // The record keeps the ID but not the password.
  server_.Stop();
  std::ifstream in(record);
  std::string line, logon;
  while (std::getline(in, line)) {
    if (line.rfind("3 ", 0) == 0) logon = line;
  }
  EXPECT_EQ(logon.substr(0, 12), "3 03" + std::string("6865726f"));
  EXPECT_EQ(logon.find("736563726574"), std::string::npos);  // "secret"
}

TEST_F(WorldSocketTest, OthersWalkOnlyOntoWalkableCellsOverHalfAMinute) {
  // Twenty times the real speed: 30 s of world time in a second and a half.
  const std::vector<Message> entered = Enter({"--time-scale", "20", "--seed", "3"});
  std::map<uint32_t, std::pair<int, int>> at;
  std::vector<Message> all = entered;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < end) {
    Message m = client_.Receive(100);
    if (!m.empty()) all.push_back(std::move(m));
  }
  int steps = 0;
  for (const Message& m : all) {
    if (m[0] == Code(InType::kAddObject) && ReadU8(m, 11) <= kKindFighter) {
      at[ReadU32(m, 1)] = {ReadU16(m, 7), ReadU16(m, 9)};
    } else if (m[0] == Code(InType::kStep)) {
      const uint32_t id = ReadU32(m, 1);
      const uint16_t dir = ReadU16(m, 5);
      ASSERT_TRUE(at.count(id));
      ASSERT_LT(dir, 8);
      ASSERT_EQ(at[id], (std::pair<int, int>{ReadU16(m, 7), ReadU16(m, 9)}));
      at[id] = {at[id].first + kStepX[dir], at[id].second + kStepY[dir]};
      ASSERT_TRUE(map_.IsWalkable(at[id].first, at[id].second));
      ++steps;
    }
  }
  EXPECT_GE(steps, 20);
}

TEST_F(WorldSocketTest, PickUpRemovesTheItemAndAStrikeFlashesTheTarget) {
  std::vector<Message> entered = Enter({});
  // Everyone is introduced after message 27, then the welcome line follows.
  for (Message& m : client_.Until(Code(InType::kChatLine), 5000)) entered.push_back(std::move(m));
  uint32_t potion = 0, guard = 0;
  for (const Message& m : entered) {
    if (m[0] != Code(InType::kAddObject)) continue;
    const std::string text = ReadWord(m, 33);
    if (text.rfind("Red potion", 0) == 0) potion = ReadU32(m, 1);
    if (text.rfind("Guard", 0) == 0) guard = ReadU32(m, 1);
  }
  ASSERT_NE(potion, 0u);
  ASSERT_NE(guard, 0u);
  // At once, before anyone in the town has moved: to the potion at 34,35 and pick it up.
  client_.Send(Request(21, {3, 33, 33}));
  client_.Send(Request(21, {4, 34, 34}));
  client_.Send(Request(31, {0}));
  std::vector<Message> sent = client_.Until(Code(InType::kRemoveObject), 5000);
  ASSERT_FALSE(sent.empty());
  for (const Message& m : sent) EXPECT_NE(m[0], Code(InType::kPlace));
  // (frames carry whole groups of three bytes: the five of message 30 arrive with a zero)
  Message removal = RemoveObject(potion);
  removal.resize(6, 0);
  EXPECT_EQ(sent.back(), removal);
  // Up to the guard at 37,33 and strike it.
  client_.Send(Request(21, {1, 34, 35}));
  client_.Send(Request(21, {1, 35, 34}));
  client_.Send(Request(23, {2}));
  sent = client_.Until(Code(InType::kHitFlash), 5000);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), ByteAction(Code(InType::kHitFlash), guard, 100));
}

}  // namespace
}  // namespace vh::server

namespace vh::server {
namespace {

TEST_F(WorldSocketTest, ACharacterSurvivesSigtermAndARestart) {
  const std::string db = vh::testing::WorkFile("server_test_world_restart.db");
  std::remove(db.c_str());
  std::remove((db + "-wal").c_str());
  const std::vector<Message> entered = Enter({"--db", db});
  ASSERT_FALSE(entered.empty());
  ASSERT_EQ(entered.back()[0], Code(InType::kEnterMap));
  EXPECT_TRUE(client_.Send(Request(21, {2, 33, 33})));
  EXPECT_TRUE(client_.Send(Request(21, {2, 34, 33})));
  EXPECT_TRUE(client_.Send({52, 0, 0}));
  EXPECT_FALSE(client_.Until(Code(InType::kNetStateAnswer), 5000).empty());
  server_.Stop();  // SIGTERM with the player still in
  client_.Close();
  const std::vector<Message> again = Enter({"--db", db});
  ASSERT_FALSE(again.empty());
  ASSERT_EQ(again.back()[0], Code(InType::kEnterMap));
  EXPECT_EQ(ReadU16(again.back(), 12), 35);
  EXPECT_EQ(ReadU16(again.back(), 14), 33);
  EXPECT_EQ(ReadU16(again.back(), 10), 2);
}

}  // namespace
}  // namespace vh::server
