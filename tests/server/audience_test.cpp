// Who sees whom: players come into each other's sight near, go out of it far, and only those
// who see a player hear of its steps and turns.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "protocol/inbound_messages.h"
#include "protocol/wire_io.h"
#include "server/world/audience.h"

namespace vh::server {
namespace {

// What each connection was sent: (type, object id) pairs.
class Inboxes : public WorldSink {
 public:
  void Deliver(uint32_t conn, std::span<const uint8_t> m) override {
    got[conn].emplace_back(m[0], m.size() >= 5 ? Decode<ObjectHeader>(m).Id : 0);
  }
  std::vector<std::pair<uint8_t, uint32_t>> Take(uint32_t conn) {
    return std::exchange(got[conn], {});
  }
  std::map<uint32_t, std::vector<std::pair<uint8_t, uint32_t>>> got;
};

Player At(uint32_t conn, uint16_t x, uint16_t y) {
  Player p;
  p.conn = conn;
  p.id = 1000 + conn;
  p.x = x;
  p.y = y;
  return p;
}

constexpr uint8_t kAdd = Code(InType::kAddObject), kRemove = Code(InType::kRemoveObject),
                  kStep = Code(InType::kStep), kTurn = Code(InType::kTurn);

// Moves the player one column by dx, showing a step.
void StepBy(Audience& audience, uint32_t conn, int dx) {
  Player& p = *audience.Find(conn);
  const int old_x = p.x;
  p.x = static_cast<uint16_t>(p.x + dx);
  audience.Moved(p, old_x, p.y, CellAction(kStep, p.id, dx > 0 ? 2 : 6, old_x, p.y), false);
}

TEST(AudienceSightTest, PlayersComeIntoSightNearAndGoOutOfItFar) {
  Inboxes inbox;
  Audience audience(inbox);
  audience.Enter(At(1, 100, 100));
  audience.Enter(At(2, 100 + Audience::kInterestColumns + 1, 100));
  audience.Enter(At(3, 100 - Audience::kInterestColumns, 100 + Audience::kInterestRows));
  // 3 is at the corner of the box of 1 and comes in seen; 2 is one column beyond it.
  EXPECT_EQ(inbox.Take(1), (std::vector<std::pair<uint8_t, uint32_t>>{{kAdd, 1003}}));
  EXPECT_EQ(inbox.Take(3), (std::vector<std::pair<uint8_t, uint32_t>>{{kAdd, 1001}}));
  EXPECT_TRUE(inbox.Take(2).empty());

  // One step toward 1: both see each other come, nobody sees a step of a player it did not know.
  StepBy(audience, 2, -1);
  EXPECT_EQ(inbox.Take(1), (std::vector<std::pair<uint8_t, uint32_t>>{{kAdd, 1002}}));
  EXPECT_EQ(inbox.Take(2), (std::vector<std::pair<uint8_t, uint32_t>>{{kAdd, 1001}}));
  EXPECT_TRUE(inbox.Take(3).empty()) << "3 is too far below and beside 2";

  // Steps inside the keeping box are seen as steps, also going away past the interest box.
  for (int i = 0; i < Audience::kKeepColumns - Audience::kInterestColumns; ++i) {
    StepBy(audience, 2, +1);
    EXPECT_EQ(inbox.Take(1), (std::vector<std::pair<uint8_t, uint32_t>>{{kStep, 1002}}));
  }
  // One more and 2 is beyond it: each sees the other go, once.
  StepBy(audience, 2, +1);
  EXPECT_EQ(inbox.Take(1), (std::vector<std::pair<uint8_t, uint32_t>>{{kRemove, 1002}}));
  EXPECT_EQ(inbox.Take(2), (std::vector<std::pair<uint8_t, uint32_t>>{{kRemove, 1001}}));
  StepBy(audience, 2, +1);
  EXPECT_TRUE(inbox.Take(1).empty());

  // Turns reach those who see the player; leaving reaches them too.
  audience.Watchers(*audience.Find(1), DirAction(kTurn, 1001, 3), false);
  EXPECT_EQ(inbox.Take(3), (std::vector<std::pair<uint8_t, uint32_t>>{{kTurn, 1001}}));
  EXPECT_TRUE(inbox.Take(1).empty());
  EXPECT_TRUE(inbox.Take(2).empty());
  audience.Exit(1);
  EXPECT_EQ(inbox.Take(3), (std::vector<std::pair<uint8_t, uint32_t>>{{kRemove, 1001}}));
  EXPECT_TRUE(inbox.Take(2).empty());
  EXPECT_EQ(audience.Find(1), nullptr);
  EXPECT_NE(audience.Find(3), nullptr);
}

TEST(AudienceSightTest, AJumpAcrossTheMapSwapsWhoIsSeen) {
  // A faint puts the player back on the start cell: those left far behind see it go, those at
  // the start see it come, and it sees them in turn; nobody is told twice.
  Inboxes inbox;
  Audience audience(inbox);
  audience.Enter(At(1, 10, 10));
  audience.Enter(At(2, 12, 10));    // near 1
  audience.Enter(At(3, 200, 150));  // far away, by the start cell
  audience.Enter(At(4, 203, 148));
  for (uint32_t c = 1; c <= 4; ++c) inbox.Take(c);
  Player& p = *audience.Find(1);
  p.x = 201;
  p.y = 150;
  audience.Moved(p, 10, 10, CellAction(Code(InType::kPlace), p.id, 4, 201, 150), true);
  EXPECT_EQ(inbox.Take(2), (std::vector<std::pair<uint8_t, uint32_t>>{{kRemove, 1001}}));
  EXPECT_EQ(inbox.Take(3), (std::vector<std::pair<uint8_t, uint32_t>>{{kAdd, 1001}}));
  EXPECT_EQ(inbox.Take(4), (std::vector<std::pair<uint8_t, uint32_t>>{{kAdd, 1001}}));
  const auto mine = inbox.Take(1);
  EXPECT_EQ(mine, (std::vector<std::pair<uint8_t, uint32_t>>{
                      {kRemove, 1002}, {Code(InType::kPlace), 1001}, {kAdd, 1003}, {kAdd, 1004}}));
  // The grid follows: the cell it stands on now finds it, the old one does not.
  EXPECT_EQ(audience.At(201, 150), &p);
  EXPECT_EQ(audience.At(10, 10), nullptr);
}

}  // namespace
}  // namespace vh::server
