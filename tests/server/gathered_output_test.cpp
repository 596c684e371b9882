// What one player is sent of another over a real socket, now that news of the others is
// gathered and answers leave at once: nothing is lost, nothing overtakes what was queued before
// it, and a connection that closes first gets what waited for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_client.h"
#include "server/network/server_process.h"
#include "server/world/world.h"
#include "server/world/world_map.h"
#include "server/world/world_messages.h"
#include "world_data.h"

namespace vh::server {
namespace {

// A step in no direction: always answered at once with the place the character stands on
// (message 28), and, unlike the network-state probe, not limited to one a second.
const Message kNoStep = Request(21, {8, 0, 0});

class GatheredOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    data_ = WorldDataDir(error);
    ASSERT_FALSE(data_.empty()) << error;
    ASSERT_TRUE(map_.Load(data_, "Town.map", error)) << error;
    // Twenty times the real speed, so that the step gate lets a step through every 20 ms.
    ASSERT_TRUE(server_.Start({"--world", data_, "--open", "--time-scale", "20"}, error)) << error;
  }
  // Logs on; the message 27 it entered with.
  Message Enter(FrameClient& client, const std::string& name) {
    EXPECT_TRUE(client.Connect(server_.Port()));
    client.Send({2, 10, 0});
    client.Send(LogOnRequest(name, "secret"));
    const std::vector<Message> sent = client.Until(Code(InType::kEnterMap), 10000);
    return sent.empty() ? Message{} : sent.back();
  }
  // Reads up to the next place of the character with the id (message 28), which it returns;
  // what came before goes to before. Fails when none comes.
  static Message NextPlace(FrameClient& client, uint32_t id, std::vector<Message>* before) {
    for (Message m = client.Receive(5000); !m.empty(); m = client.Receive(5000)) {
      if (m[0] == Code(InType::kPlace) && ReadU32(m, 1) == id) return m;
      if (before != nullptr) before->push_back(std::move(m));
    }
    ADD_FAILURE() << "no place told";
    return {};
  }
  // Sends a step in no direction and returns what came before its answer.
  static std::vector<Message> UntilAnswered(FrameClient& client, uint32_t id) {
    client.Send(kNoStep);
    std::vector<Message> before;
    NextPlace(client, id, &before);
    return before;
  }

  std::string data_;
  WorldMap map_;
  ServerProcess server_;
};

bool HasStep(const std::vector<Message>& messages, uint32_t id, int x, int y) {
  for (const Message& m : messages) {
    if (m[0] == Code(InType::kStep) && ReadU32(m, 1) == id && ReadU16(m, 7) == x &&
        ReadU16(m, 9) == y) {
      return true;
    }
  }
  return false;
}

TEST_F(GatheredOutputTest, NewsArrivesInOrderBeforeLaterAnswersAndBeforeTheClose) {
  FrameClient anna, bert;
  const Message anna_in = Enter(anna, "anna");
  const Message bert_in = Enter(bert, "bert");
  ASSERT_FALSE(anna_in.empty());
  ASSERT_FALSE(bert_in.empty());
  const uint32_t anna_id = ReadU32(anna_in, 2), bert_id = ReadU32(bert_in, 2);
  int x = ReadU16(bert_in, 12), y = ReadU16(bert_in, 14);
  const int anna_x = ReadU16(anna_in, 12), anna_y = ReadU16(anna_in, 14);
  // Anna sees Bert come.
  bool seen = false;
  for (int i = 0; i < 200 && !seen; ++i) {
    const Message m = anna.Receive(5000);
    ASSERT_FALSE(m.empty());
    seen = m[0] == Code(InType::kAddObject) && ReadU32(m, 1) == bert_id;
  }
  ASSERT_TRUE(seen);

  // Bert walks to and fro. Each step has reached the server once Bert's next request is
  // answered (a connection's requests are taken in order), so its news for Anna is queued before
  // Anna's next request: it arrives before her answer, or came already. The first comes with no
  // request from Anna at all.
  // Bert steps and asks for nothing: the first place he is told of is his new cell when the
  // step went through; when it was undone (somebody stood there, or the step gate) it is the
  // old one, and the answer follows.
  const auto walk = [&](uint16_t dir) {
    bert.Send(Request(21, {dir, static_cast<uint16_t>(x), static_cast<uint16_t>(y)}));
    bert.Send(kNoStep);
    const Message place = NextPlace(bert, bert_id, nullptr);
    if (ReadU16(place, 7) == x + kStepX[dir] && ReadU16(place, 9) == y + kStepY[dir]) return true;
    NextPlace(bert, bert_id, nullptr);
    return false;
  };
  int accepted = 0;
  for (int attempt = 0; attempt < 200 && accepted < 6; ++attempt) {
    uint16_t dir = 8;
    for (uint16_t d = 0; d < 8 && dir == 8; ++d) {
      const uint16_t turn = static_cast<uint16_t>((d + attempt * 4) % 8);
      const int nx = x + kStepX[turn], ny = y + kStepY[turn];
      if (map_.IsWalkable(nx, ny) && !(nx == anna_x && ny == anna_y)) dir = turn;
    }
    ASSERT_NE(dir, 8);
    if (!walk(dir)) continue;
    if (accepted == 0) {
      std::vector<Message> news;
      while (!HasStep(news, bert_id, x, y)) {
        Message m = anna.Receive(5000);
        ASSERT_FALSE(m.empty()) << "the news of a step never came";
        news.push_back(std::move(m));
      }
    } else {
      EXPECT_TRUE(HasStep(UntilAnswered(anna, anna_id), bert_id, x, y)) << "step " << accepted;
    }
    x += kStepX[dir];
    y += kStepY[dir];
    ++accepted;
  }
  EXPECT_EQ(accepted, 6);

  // Bert steps back where he came from and Anna leaves at once: she is closed, and the step
  // that waited for her goes out first.
  uint16_t back = 8;
  for (uint16_t d = 0; d < 8 && back == 8; ++d) {
    const int nx = x + kStepX[d], ny = y + kStepY[d];
    if (map_.IsWalkable(nx, ny) && !(nx == anna_x && ny == anna_y)) back = d;
  }
  ASSERT_NE(back, 8);
  bool walked = false;
  for (int attempt = 0; attempt < 200 && !walked; ++attempt) walked = walk(back);
  ASSERT_TRUE(walked);
  anna.Send({1, 0, 0});
  std::vector<Message> last;
  for (Message m = anna.Receive(5000); !m.empty(); m = anna.Receive(5000)) {
    last.push_back(std::move(m));
  }
  EXPECT_TRUE(anna.ClosedByPeer(5000));
  EXPECT_TRUE(HasStep(last, bert_id, x, y));
}

}  // namespace
}  // namespace vh::server
