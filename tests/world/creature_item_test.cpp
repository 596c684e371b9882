#include <gtest/gtest.h>

#include "world/world_env.h"
#include "world/zn_char.h"
#include "world/zn_creature.h"
#include "world/zn_item.h"
#include "world/zn_object.h"

namespace vh {
namespace {

using test::AnimTable;
using test::CanvasCall;

TAppearance Npc5(uint8_t animation = 0) {
  TAppearance look;
  look.SpriteKind = 10;
  look.SpriteNumber = 5;
  look.Parts[1] = animation;
  return look;
}

struct CreatureTest : ::testing::Test {
  // Frames shown at each update of a 50 ms tick for ms.
  template <typename T>
  std::vector<int32_t> Frames(T& creature, uint32_t ms) {
    std::vector<int32_t> shown;
    for (uint32_t t = 0; t < ms; t += 50) {
      env.clock.Advance(50);
      if (creature.Update(env.clock.Now())) shown.push_back(creature.Loop().Frame);
    }
    return shown;
  }
  test::WorldEnv env;
};

TEST_F(CreatureTest, NpcLoopsItsRangeAfterEachDelay) {
  env.manager->AddNpc("N", 1, 0, 5, 5, Npc5(), 200, AnimTable({{10, 4}}));
  auto& npc = *static_cast<TZnNPC*>(env.manager->FindById(1));
  npc.SetLastAdvanceForTesting(env.clock.Now());
  EXPECT_EQ(npc.Loop().Frame, 10);
  // The first update reports the new object; then a change at the first tick past 200 ms.
  EXPECT_EQ(Frames(npc, 1250), (std::vector<int32_t>{10, 11, 12, 13, 10, 11}));
}

TEST_F(CreatureTest, CountZeroHoldsTheFirstImage) {
  env.manager->AddMonster("M", 1, 0, 5, 5, Npc5(1), 100, AnimTable({{0, 2}, {7, 0}}));
  auto& monster = *static_cast<TZnObjectMonster*>(env.manager->FindById(1));
  // A count of 0 does not stop the reports: they come at 50, 200, 350 and 500 ms, each with image
  // 7.
  EXPECT_EQ(Frames(monster, 600), (std::vector<int32_t>{7, 7, 7, 7}));
}

TEST_F(CreatureTest, SwitchingUpwardNpcShowsForeignFramesMonsterRestarts) {
  const auto table = AnimTable({{0, 3}, {10, 2}});
  env.manager->AddNpc("N", 1, 0, 5, 5, Npc5(), 0, table);
  env.manager->AddMonster("M", 2, 0, 6, 5, Npc5(), 0, table);
  auto& npc = *static_cast<TZnNPC*>(env.manager->FindById(1));
  auto& monster = *static_cast<TZnObjectMonster*>(env.manager->FindById(2));
  ActionParams switch_to_1;
  switch_to_1.AnimationNumber = 1;
  env.manager->ApplyAction(1, kActionAnimation, switch_to_1, {}, 0, 0, 0);
  env.manager->ApplyAction(2, kActionAnimation, switch_to_1, {}, 0, 0, 0);
  EXPECT_EQ(monster.Loop().Frame, 10);
  EXPECT_EQ(Frames(npc, 600), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10}));
  ActionParams too_big;
  too_big.AnimationNumber = 10;  // names no range: ignored
  env.manager->ApplyAction(2, kActionAnimation, too_big, {}, 0, 0, 0);
  EXPECT_EQ(monster.Loop().Animation, 1);
  env.manager->AddMonster("M", 3, 0, 6, 5, Npc5(12), 0, table);
  EXPECT_EQ(static_cast<TZnObjectMonster*>(env.manager->FindById(3))->Loop().Animation, 0);
}

TEST_F(CreatureTest, DrawAnchorsLabelsAndHits) {
  env.manager->AddNpc("Sage", 1, 0, 5, 5, Npc5(), 100, AnimTable({{2, 1}}));
  auto& npc = *static_cast<TZnNPC*>(env.manager->FindById(1));
  npc.Draw(true);
  const auto& calls = env.canvas.calls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, CanvasCall::kShadowed);
  EXPECT_EQ(calls[0].x, 32 * 5 + 15);
  EXPECT_EQ(calls[0].y, 24 * 5 - 13);
  EXPECT_EQ(calls[0].image->Pixel(1, 1), calls[0].image->PackColor(0, 0, 31));
  EXPECT_EQ(calls[2].x, 32 * 5 + 16 - 16);
  EXPECT_EQ(calls[2].y, 24 * 5 - 30);
  // Image 16 x 30 with offsets (-8, -30) at (176, 108).
  EXPECT_TRUE(npc.HitTest(168, 78));
  EXPECT_TRUE(npc.HitTest(184, 108));
  EXPECT_FALSE(npc.HitTest(185, 108));
  ActionParams speech;
  speech.Text = "Welcome";
  env.manager->ApplyAction(1, kActionSpeech, speech, {}, 0, 0, 0);
  env.canvas.calls.clear();
  npc.DrawOverlay();
  ASSERT_EQ(env.canvas.calls.size(), 1u);
  EXPECT_EQ(env.canvas.calls[0].y, 24 * 5 - 40);
  env.clock.Advance(3000);
  npc.Update(env.clock.Now());
  EXPECT_EQ(npc.SpeechText(), "Welcome");
  env.clock.Advance(1);
  npc.Update(env.clock.Now());
  EXPECT_EQ(npc.SpeechText(), "");
}

TEST_F(CreatureTest, ItemsDrawTheirImageAndPlayAnEffectOnce) {
  TAppearance look;
  look.SpriteKind = 2;
  look.SpriteNumber = 2;
  env.manager->AddItem("gold", 1, 5, 5, look, "gold coins", {});
  auto& item = *static_cast<TZnItem*>(env.manager->FindById(1));
  EXPECT_EQ(item.ItemImage(), env.imager->ItemLibrary().GetImage(2));
  EXPECT_EQ(item.ComposedImage().Width(), 16);
  ActionParams effect;
  effect.EffectNumber = 1;
  env.manager->ApplyAction(1, kActionOneShot, effect, {}, 0, 0, 0);
  EXPECT_TRUE(item.Update(env.clock.Now()));  // every action marks the item changed
  item.Draw(false);
  ASSERT_EQ(env.canvas.calls.size(), 2u);
  EXPECT_EQ(env.canvas.calls[0].kind, CanvasCall::kSprite);
  EXPECT_EQ(env.canvas.calls[0].x, 32 * 5 + 16);  // the image itself, one pixel in
  EXPECT_EQ(env.canvas.calls[0].image, item.ItemImage());
  EXPECT_EQ(env.canvas.calls[1].x, 32 * 5 + 15);
  EXPECT_EQ(env.canvas.calls[1].level, 10);
  int advances = 0;
  while (item.OneShotLibrary() != nullptr && advances < 20) {
    env.clock.Advance(81);
    item.Update(env.clock.Now());
    ++advances;
  }
  EXPECT_EQ(advances, 10);  // e001 has ten images
  EXPECT_TRUE(item.HitTest(32 * 5 + 16, 24 * 5 + 12));
  item.SetTranslucencyForTesting(50);
  EXPECT_FALSE(item.HitTest(32 * 5 + 16, 24 * 5 + 12));
  env.canvas.calls.clear();
  item.Draw(false);
  EXPECT_EQ(env.canvas.calls[0].kind, CanvasCall::kBlended);
  EXPECT_EQ(env.canvas.calls[0].level, 50);
}

TEST_F(CreatureTest, MapObjectsDrawTheLibraryImageAtTheCellCorner) {
  env.MapWithWalls({{3, 4}});
  auto& wall = *static_cast<TZnObject*>(env.manager->Objects()[0].get());
  ASSERT_NE(wall.Image(), nullptr);
  EXPECT_EQ(wall.Image()->OffsetY, -24);
  wall.Draw(false);
  ASSERT_EQ(env.canvas.calls.size(), 1u);
  EXPECT_EQ(env.canvas.calls[0].x, 96);
  EXPECT_EQ(env.canvas.calls[0].y, 96);
}

// The server may name another object library while map objects stand: each draws the new
// library's image for its name, or nothing when the new library lacks it, and never the freed
// old one.
TEST_F(CreatureTest, MapObjectsFollowAReloadedObjectLibrary) {
  env.MapWithWalls({{3, 4}});
  auto& wall = *static_cast<TZnObject*>(env.manager->Objects()[0].get());
  const std::string name = env.objects.GetObject(0)->NameText();

  TObjectDataList other;
  other.Add(NewObjectData("stone", 1, 1, 8, 8, 0, 0));
  other.Add(NewObjectData(name, 1, 1, 16, 16, 2, -3));
  ASSERT_TRUE(env.objects.LoadFromBytes(WriteObjectLibrary(other)).ok());
  env.canvas.calls.clear();
  wall.Draw(false);
  ASSERT_EQ(env.canvas.calls.size(), 1u);
  EXPECT_EQ(env.canvas.calls[0].image, env.objects.GetObject(1)->Image.get());
  EXPECT_EQ(wall.Image()->OffsetY, -3);

  TObjectDataList without;
  without.Add(NewObjectData("stone", 1, 1, 8, 8, 0, 0));
  ASSERT_TRUE(env.objects.LoadFromBytes(WriteObjectLibrary(without)).ok());
  env.canvas.calls.clear();
  wall.Draw(false);
  EXPECT_TRUE(env.canvas.calls.empty());
  EXPECT_EQ(wall.Image(), nullptr);
}

}  // namespace
}  // namespace vh
