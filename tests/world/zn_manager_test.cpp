#include "world/zn_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "world/world_env.h"
#include "world/zn_char.h"

namespace vh {
namespace {

using test::AnimTable;
using test::CanvasCall;

TAppearance Npc5() {
  TAppearance look;
  look.SpriteKind = 10;
  look.SpriteNumber = 5;
  return look;
}

TAppearance Item(uint16_t n) {
  TAppearance look;
  look.SpriteKind = 2;
  // Keeps the low byte of n, so 256 would give sprite number 0.
  look.SpriteNumber = static_cast<uint8_t>(n);
  return look;
}

// GoogleTest builds a new fixture for each test, so the tests share no objects and can reuse the
// same ids.
struct ManagerTest : ::testing::Test {
  TZnManager& m() { return *env.manager; }
  test::WorldEnv env;
};

TEST_F(ManagerTest, CreationRulesAndDuplicates) {
  EXPECT_TRUE(m().AddCharacter("A", 1, 2, 5, 5, {}, "A full", {}));
  EXPECT_FALSE(m().AddCharacter("B", 1, 0, 9, 9, {}, "", {}));
  EXPECT_EQ(m().FindById(1)->X(), 5);
  EXPECT_EQ(m().FindById(1)->FullText(), "A full");
  EXPECT_FALSE(m().AddItem("I", 1, 3, 3, Item(0), "", {}));
  EXPECT_TRUE(m().AddNpc("N", 2, 0, 4, 4, Npc5(), 200, AnimTable({{0, 2}})));
  EXPECT_TRUE(m().AddNpc("N", 2, 0, 4, 4, Npc5(), 200, AnimTable({{0, 2}})));
  EXPECT_TRUE(m().AddMonster("M", 2, 0, 4, 4, Npc5(), 200, AnimTable({{0, 2}})));
  EXPECT_EQ(m().Objects().size(), 4u);
  EXPECT_EQ(m().ApplyAction(99, kActionStep, {}, {}, 0, 0, 2), -1);
  EXPECT_EQ(m().ApplyAction(1, kActionPlace, {}, {}, 8, 9, 4), 0);
  EXPECT_EQ(m().FindById(1)->Y(), 9);

  EXPECT_TRUE(m().AddOwnCharacter("I", 10, 4, 6, 6, {}, {}));
  EXPECT_EQ(m().MyId(), 10u);
  EXPECT_FALSE(m().AddOwnCharacter("I", 10, 2, 12, 13, {}, {}));
  EXPECT_EQ(m().FindById(10)->X(), 12);
  EXPECT_EQ(m().FindById(10)->Dir(), 2);
}

// The look-up by id answers as the list does: with two objects of one id the first in list
// order, which drawing re-sorts; after a removal nothing, and the id can be used again.
TEST_F(ManagerTest, LookUpsByIdFollowTheListOrderAndRemovals) {
  m().AddNpc("low", 2, 0, 4, 9, Npc5(), 200, AnimTable({{0, 2}}));
  m().AddNpc("high", 2, 0, 4, 3, Npc5(), 200, AnimTable({{0, 2}}));
  m().AddCharacter("C", 7, 2, 5, 5, {}, "", {});
  EXPECT_EQ(m().FindById(2)->Y(), 9);
  m().DrawAll();
  EXPECT_EQ(m().FindById(2)->Y(), 3);
  m().UpdateAll(0);
  m().RemoveById(99);
  EXPECT_FALSE(m().Changed());
  m().RemoveById(2);
  EXPECT_EQ(m().FindById(2), nullptr);
  EXPECT_EQ(m().FindById(7)->X(), 5);
  EXPECT_TRUE(m().AddCharacter("D", 2, 2, 6, 6, {}, "", {}));
  EXPECT_EQ(m().FindById(2)->X(), 6);
  m().Clear();
  EXPECT_EQ(m().FindById(7), nullptr);
}

TEST_F(ManagerTest, DrawOrderIsRowKindColumnName) {
  m().AddCharacter("b", 1, 2, 3, 5, {}, "", {});
  m().AddCharacter("a", 2, 2, 3, 5, {}, "", {});
  m().AddItem("i", 3, 9, 5, Item(0), "", {});
  m().AddNpc("n", 4, 0, 0, 5, Npc5(), 100, AnimTable({{0, 1}}));
  m().AddMonster("m", 5, 0, 1, 4, Npc5(), 100, AnimTable({{0, 1}}));
  m().AddStandingSpell(6, 0, {}, 0, 5);
  m().DrawAll();
  std::vector<ObjectId> order;
  for (const auto& o : m().Objects()) order.push_back(o->Id());
  EXPECT_EQ(order, (std::vector<ObjectId>{5, 3, 2, 1, 6, 4}));
}

TEST_F(ManagerTest, HoverPrefersCharactersAndSkipsTheOwnOne) {
  m().AddItem("gold", 3, 10, 7, Item(1), "gold coins", {});
  m().AddCharacter("Bob", 1, 2, 10, 7, {}, "Bob the Brave", {});
  m().AddOwnCharacter("I", 9, 2, 10, 7, {}, {});
  m().UpdateAll(env.clock.Now());
  env.canvas.SetViewCenter(320, 180);  // the own character moved it
  // View centre (320, 180): view pixel = world pixel. Character frame 12 x 20 over (330..342,
  // 136..156); the item 12 x 8 around (336, 180).
  m().PointerMove(0, 336, 150);
  EXPECT_EQ(m().HoverId(), 1u);
  EXPECT_EQ(m().HoverText(), "Bob the Brave");
  EXPECT_EQ(m().CursorKind(), 1);
  EXPECT_TRUE(m().Changed());
  m().PointerMove(0, 336, 180);
  EXPECT_EQ(m().HoverId(), 3u);
  EXPECT_EQ(m().CursorKind(), 2);
  m().PointerMove(0, 5, 5);
  EXPECT_EQ(m().HoverId(), 0u);
  EXPECT_EQ(m().HoverX(), 0);
  m().RemoveById(1);
  m().PointerMove(0, 336, 150);
  EXPECT_EQ(m().HoverId(), 0u);  // only the own character is there
}

TEST_F(ManagerTest, RemovalByIdTakesWholeLinesAndEveryClientObject) {
  env.MapWithWalls({{3, 3}, {4, 4}});
  TAppearance line;
  line.SpriteKind = 4;
  line.SpellSpan = 2;
  m().AddStandingSpell(50, 2, line, 10, 10);
  m().AddCharacter("C", 1, 2, 5, 5, {}, "", {});
  m().AddMovingSpell(1, 9, 9, {}, 2, 5, 3, 10);
  EXPECT_EQ(m().Objects().size(), 2u + 5u + 1u + 8u);
  m().RemoveById(50);
  EXPECT_EQ(m().Objects().size(), 11u);
  m().RemoveById(kClientObjectId);
  ASSERT_EQ(m().Objects().size(), 1u);
  EXPECT_EQ(m().Objects()[0]->Id(), 1u);
}

TEST_F(ManagerTest, SightHidesCharactersBehindObjectsAndFarAway) {
  env.MapWithWalls({{8, 5}});
  m().SetSightMode(1);
  m().AddOwnCharacter("I", 9, 2, 5, 5, {}, {});
  m().AddCharacter("hidden", 1, 2, 11, 5, {}, "", {});
  // 13 cells straight down: the trace reaches the target on its 15th step, before any cell
  // on the way is 13 cells off; 14 cells: the 14th step already lies 13 cells off.
  m().AddCharacter("near", 2, 2, 5, 18, {}, "", {});
  m().AddCharacter("far", 3, 2, 5, 19, {}, "", {});
  ActionParams speech;
  speech.Text = "psst";
  m().ApplyAction(1, kActionSpeech, speech, {}, 0, 0, 0);
  // Drops what was recorded so far, so that the counts below belong to one DrawAll.
  env.canvas.calls.clear();
  m().DrawAll();
  int sprites = 0;
  for (const CanvasCall& call : env.canvas.Of(CanvasCall::kSprite))
    sprites += call.image != nullptr ? 1 : 0;
  EXPECT_EQ(sprites, 2);  // own and "near"
  // The bubble belongs to the hidden character: its speech is drawn though its sprite is not.
  EXPECT_EQ(env.canvas.Of(CanvasCall::kBubble).size(), 1u);
  EXPECT_EQ(env.canvas.Of(CanvasCall::kShadowed).size(), 1u);  // the wall
  m().SetSightMode(0);
  env.canvas.calls.clear();
  m().DrawAll();
  EXPECT_EQ(env.canvas.Of(CanvasCall::kSprite).size(), 4u);
}

TEST_F(ManagerTest, TracesStopAtObjectsTheEdgeAndCharacters) {
  env.MapWithWalls({{8, 5}});
  int32_t tx = 12, ty = 5;
  m().TraceSight(5, 5, tx, ty);
  EXPECT_EQ(tx, 8);
  // The target is passed by reference and overwritten with the cell where the trace ended, so it
  // is set again before each trace.
  tx = 5, ty = 9;
  m().TraceSight(5, 5, tx, ty);
  EXPECT_EQ(ty, 9);  // seen
  m().AddCharacter("T", 4, 2, 5, 7, {}, "", {});
  tx = 5, ty = 9;
  EXPECT_EQ(m().TraceTarget(5, 5, tx, ty), std::optional<ObjectId>(4));
  EXPECT_EQ(ty, 7);
  tx = 0, ty = 0;
  EXPECT_EQ(m().TraceTarget(2, 2, tx, ty), std::nullopt);
  EXPECT_EQ(tx, 0);  // stops on the last cell before the negative one
  EXPECT_TRUE(m().CanWalk(6, 6));
  EXPECT_FALSE(m().CanWalk(5, 7));  // a character stands there
  EXPECT_FALSE(m().CanWalk(8, 5));  // the wall
}

// The walk of a trace step by step, every step tested, as a plain reference for the manager's.
std::optional<ObjectId> ReferenceTrace(const TZnManager& m, const TMap& map, int32_t from_x,
                                       int32_t from_y, int32_t& to_x, int32_t& to_y,
                                       bool stop_on_target, bool find_character) {
  const int64_t dx = (int64_t{to_x} - from_x) * 32, dy = (int64_t{to_y} - from_y) * 24;
  int64_t prev_x = from_x, prev_y = from_y, cx = from_x, cy = from_y;
  std::optional<ObjectId> hit;
  for (int i = 1; i <= 2000; ++i) {
    cx = (int64_t{to_x} * 32 - (dx - dx * i / 15) + 16) / 32;
    cy = (int64_t{to_y} * 24 - (dy - dy * i / 15) + 12) / 24;
    if (stop_on_target && cx == to_x && cy == to_y) break;
    if (cx < 0 || cy < 0) {
      cx = prev_x;
      cy = prev_y;
      break;
    }
    if ((cx - from_x) * (cx - from_x) + (cy - from_y) * (cy - from_y) >= 169) break;
    if (!map.IsSeeThrough(static_cast<int32_t>(cx), static_cast<int32_t>(cy))) break;
    if (find_character) {
      const TZnBasic* other = nullptr;
      for (const auto& o : m.Objects())
        if (o->X() == cx && o->Y() == cy && o->ObjectKind() == kKindChar) {
          other = o.get();
          break;
        }
      if (other != nullptr && other->Id() != m.MyId()) {
        hit = other->Id();
        break;
      }
    }
    prev_x = cx;
    prev_y = cy;
  }
  to_x = static_cast<int32_t>(cx);
  to_y = static_cast<int32_t>(cy);
  return hit;
}

TEST_F(ManagerTest, TracesGoAsAWalkTestingEveryStep) {
  std::mt19937 rng(5);
  std::vector<std::pair<int32_t, int32_t>> walls;
  for (int i = 0; i < 120; ++i)
    walls.emplace_back(static_cast<int32_t>(rng() % 40), static_cast<int32_t>(rng() % 40));
  env.MapWithWalls(walls);
  m().AddOwnCharacter("I", 9, 2, 20, 20, {}, {});
  for (ObjectId id = 1; id <= 30; ++id)
    m().AddCharacter("c", id, 2, static_cast<uint16_t>(rng() % 40),
                     static_cast<uint16_t>(rng() % 40), {}, "", {});
  for (int round = 0; round < 3000; ++round) {
    const int32_t fx = static_cast<int32_t>(rng() % 44) - 2,
                  fy = static_cast<int32_t>(rng() % 44) - 2;
    const int32_t tx = static_cast<int32_t>(rng() % 50) - 5,
                  ty = static_cast<int32_t>(rng() % 50) - 5;
    SCOPED_TRACE(::testing::Message() << fx << "," << fy << " to " << tx << "," << ty);
    int32_t ax = tx, ay = ty, bx = tx, by = ty;
    m().TraceSight(fx, fy, ax, ay);
    ReferenceTrace(m(), *env.map, fx, fy, bx, by, true, false);
    ASSERT_EQ(std::pair(ax, ay), std::pair(bx, by));
    ax = bx = tx, ay = by = ty;
    const std::optional<ObjectId> a = m().TraceTarget(fx, fy, ax, ay);
    ASSERT_EQ(a, ReferenceTrace(m(), *env.map, fx, fy, bx, by, false, true));
    ASSERT_EQ(std::pair(ax, ay), std::pair(bx, by));
  }
}

TEST_F(ManagerTest, ChangeMapReplacesEverythingWithTheMapsObjects) {
  m().AddCharacter("C", 1, 2, 5, 5, {}, "", {});
  env.MapWithWalls({{3, 3}, {4, 4}});
  ASSERT_EQ(m().Objects().size(), 2u);
  EXPECT_EQ(m().Objects()[1]->X(), 4);
  EXPECT_EQ(m().Objects()[0]->ObjectKind(), kKindMapObject);
  EXPECT_TRUE(m().UpdateAll(env.clock.Now()));
  EXPECT_FALSE(m().UpdateAll(env.clock.Now()));
}

}  // namespace
}  // namespace vh
