// The world's rules against a player that cheats: steps faster than the client walks, and
// casts beyond a spell's reach or by a request the spell does not take; and who sees a passing
// effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "world_fixture.h"

namespace vh::server {
namespace {

// Steps that arrive after the given pauses (ms), back and forth on open ground: how many are
// undone.
int UndoneSteps(const WorldMap& map, const std::vector<uint32_t>& pauses) {
  SoloWorld world(map, 1);
  uint32_t now = 0;
  world.Join("hero", now);
  world.TakeOutbox();
  int undone = 0;
  for (size_t i = 0; i < pauses.size(); ++i) {
    now += pauses[i];
    const Player& p = world.Player();
    world.Receive(Request(21, {static_cast<uint16_t>(i % 2 == 0 ? 2 : 6), p.x, p.y}), now);
    undone += static_cast<int>(OfType(world.TakeOutbox(), Code(InType::kPlace)).size());
  }
  return undone;
}

TEST_F(WorldTest, StepsPassAtTheClientsFastestWalkAndNoFaster) {
  const uint32_t step = kStepIntervalMs;
  std::vector<uint32_t> steady(60, step);
  // The send interval and the network move steps by up to 100 ms either way.
  std::vector<uint32_t> jittered;
  for (int i = 0; i < 30; ++i) {
    jittered.push_back(step - 100);
    jittered.push_back(step + 100);
  }
  // A stall of 1.6 s: the four steps sent meanwhile arrive together, then the walk goes on.
  std::vector<uint32_t> stalled = {step, step, 4 * step, 0, 0, 0, step, step, step};
  EXPECT_EQ(UndoneSteps(*map_, steady), 0);
  EXPECT_EQ(UndoneSteps(*map_, jittered), 0);
  EXPECT_EQ(UndoneSteps(*map_, stalled), 0);
  // Three times the pace for 12 s: no more than the pace passes, the rest is undone.
  const std::vector<uint32_t> hurried(96, step / 3);
  EXPECT_GE(UndoneSteps(*map_, hurried), 96 - 96 / 3 - kStepBurst);
}

TEST_F(WorldTest, CastsOutOfReachOrByTheWrongRequestAreRefused) {
  // The player at 33,33; the book: fire bolt (line, slot 0), ice shard (cell, 1), heal (none,
  // 2), lightning (pointer, 3).
  SoloWorld probe(*map_, 1);
  const uint32_t slime = Named(probe, "Slime").id;  // 40,38: 7 cells
  const uint32_t wolf = Named(probe, "Wolf").id;    // 25,38: 8 cells
  const uint32_t ghost = Named(probe, "Ghost").id;  // 38,23: 10 cells
  struct Case {
    const char* what;
    Message cast;
  };
  const Case cases[] = {
      {"heal aimed at a monster", WithId(24, 2, slime, 40, 38)},
      {"heal at a cell", Request(27, {2, 34, 33})},
      {"fire bolt on the caster", Request(25, {0})},
      {"fire bolt at the pointer", WithId(61, 0, slime, 40, 38)},
      {"fire bolt at a ghost 10 cells away", WithId(24, 0, ghost, 38, 23)},
      {"ice shard 8 cells away", Request(27, {1, 41, 33})},
      {"lightning at a wolf 8 cells away", WithId(61, 3, wolf, 25, 38)},
      {"lightning at a far ghost named near", WithId(61, 3, ghost, 34, 33)},
  };
  for (const Case& c : cases) {
    SoloWorld world(*map_, 1);
    Enter(world);
    world.Receive(c.cast, now_);
    const std::vector<Message> sent = world.TakeOutbox();
    EXPECT_TRUE(OfType(sent, Code(InType::kMovingSpell)).empty()) << c.what;
    EXPECT_TRUE(OfType(sent, Code(InType::kMana)).empty()) << c.what;
    EXPECT_TRUE(OfType(sent, Code(InType::kOneShotEffect)).empty()) << c.what;
    EXPECT_TRUE(OfType(sent, Code(InType::kAnimation)).empty()) << c.what;
  }
  // Within reach the fire bolt flies at the slime 7 cells away.
  SoloWorld world(*map_, 1);
  Enter(world);
  world.Receive(WithId(24, 0, slime, 40, 38), now_);
  EXPECT_EQ(OfType(world.TakeOutbox(), Code(InType::kMovingSpell)).size(), 1u);
}

// Remembers which connections a message went to.
class Recipients : public WorldSink {
 public:
  void Deliver(uint32_t conn, std::span<const uint8_t>) override { got.push_back(conn); }
  std::vector<uint32_t> got;
};

TEST(AudienceTest, PassingEffectsReachOnlyThoseWhoseViewShowsTheCell) {
  Recipients sink;
  Audience audience(sink);
  const struct {
    uint32_t conn;
    uint16_t x, y;
  } players[] = {{1, 10, 10}, {2, 23, 10}, {3, 24, 10}, {4, 10, 19}, {5, 10, 20}, {6, 0, 1}};
  for (const auto& p : players) {
    Player player;
    player.conn = p.conn;
    player.x = p.x;
    player.y = p.y;
    audience.Enter(player);
  }
  sink.got.clear();
  audience.InView(10, 10, ByteAction(Code(InType::kHitFlash), 1000, 100));
  std::sort(sink.got.begin(), sink.got.end());
  EXPECT_EQ(sink.got, (std::vector<uint32_t>{1, 2, 4, 6}));
}

}  // namespace
}  // namespace vh::server
