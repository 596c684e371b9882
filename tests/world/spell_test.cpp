#include <gtest/gtest.h>

#include "world/world_env.h"
#include "world/zn_char.h"
#include "world/zn_curve_magic.h"
#include "world/zn_static_magic.h"

namespace vh {
namespace {

using test::CanvasCall;

// Parts[2] chooses the flight library: 1 is e001 with 10 images, 2 is e002 with 80. SpellSpan is
// the number of copies on each side of the missile.
TAppearance Missile(uint8_t flight, uint8_t copies = 0) {
  TAppearance look;
  look.Parts[1] = 1;
  look.Parts[2] = flight;
  look.Parts[3] = 1;
  look.SpellSpan = copies;
  return look;
}

struct SpellTest : ::testing::Test {
  std::vector<TZnCurveMagic*> Missiles() {
    std::vector<TZnCurveMagic*> out;
    for (const auto& o : env.manager->Objects())
      if (o->ObjectKind() == kKindCurveMagic) out.push_back(static_cast<TZnCurveMagic*>(o.get()));
    return out;
  }
  TZnCurveMagic& Launch(uint16_t tx, uint16_t ty, uint8_t speed, TAppearance look = Missile(1),
                        uint8_t trail = 0, uint8_t fade = 0) {
    if (env.manager->FindById(1) == nullptr) env.manager->AddCharacter("C", 1, 2, 5, 5, {}, "", {});
    env.manager->AddMovingSpell(1, tx, ty, look, 0, speed, trail, fade);
    return *Missiles().back();
  }
  // Runs the missile through its launch (800 ms of 80 ms frames).
  void PastLaunch(TZnCurveMagic& missile) {
    env.clock.Advance(800);
    missile.Update(env.clock.Now());
    ASSERT_EQ(missile.State(), TZnCurveMagic::kFlight);
  }
  test::WorldEnv env;
};

TEST_F(SpellTest, StandingLineCells) {
  struct Case {
    uint16_t dir;
    uint8_t r;
    std::vector<std::pair<int32_t, int32_t>> cells;
  };
  const std::vector<Case> cases = {
      {0, 0, {{10, 10}}},
      {3, 2, {{8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}}},
      {5, 1, {{9, 11}, {10, 10}, {11, 9}}},
      {6, 1, {{9, 10}, {10, 10}, {11, 10}}},
      {4, 1, {{10, 9}, {10, 10}, {10, 11}}},
  };
  for (const Case& k : cases) {
    env.manager->Clear();
    TAppearance look;
    look.SpriteKind = 4;
    look.SpriteNumber = 2;
    look.SpellSpan = k.r;
    EXPECT_TRUE(env.manager->AddStandingSpell(77, k.dir, look, 10, 10));
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const auto& o : env.manager->Objects()) cells.emplace_back(o->X(), o->Y());
    EXPECT_EQ(cells, k.cells) << k.dir;
  }
  env.manager->Clear();
  EXPECT_TRUE(env.manager->AddStandingSpell(78, 8, {}, 10, 10));
  EXPECT_TRUE(env.manager->Objects().empty());
  EXPECT_TRUE(env.manager->AddStandingSpell(78, 2, {}, 10, 10));  // nothing holds the id
}

TEST_F(SpellTest, StandingEffectsLoopAndTurnWithEightyImages) {
  TAppearance look;
  look.SpriteKind = 4;
  look.SpriteNumber = 2;  // e002: 80 images
  env.random.Push(4);
  env.manager->AddStandingSpell(5, 3, look, 10, 10);
  auto& spell = *static_cast<TZnStaticMagic*>(env.manager->Objects()[0].get());
  EXPECT_EQ(spell.Frame(), 4);
  EXPECT_TRUE(spell.Update(151));
  EXPECT_FALSE(spell.Update(301));
  spell.Draw(false);
  ASSERT_EQ(env.canvas.calls.size(), 1u);
  EXPECT_EQ(env.canvas.calls[0].image, spell.Library()->GetImage(35));
  EXPECT_EQ(env.canvas.calls[0].x, 32 * 10 + 16);
}

TEST_F(SpellTest, CasterCastsAndUnknownCasterLaunchesNothing) {
  EXPECT_FALSE(env.manager->AddMovingSpell(42, 1, 1, {}, 0, 5, 0, 0));
  env.manager->AddCharacter("C", 1, 2, 5, 5, {}, "", {});
  env.Run(200);
  EXPECT_TRUE(env.manager->AddMovingSpell(1, 9, 9, Missile(1), 0, 5, 0, 0));
  auto* caster = static_cast<TZnChar*>(env.manager->FindById(1));
  EXPECT_EQ(caster->CurrentAnimation()->Action, kAnimMagic);
  // The argument after the look selects the launch pattern; 7 is accepted but launches nothing, so
  // the count stays 1.
  EXPECT_TRUE(env.manager->AddMovingSpell(1, 9, 9, Missile(1), 7, 5, 0, 0));
  EXPECT_EQ(Missiles().size(), 1u);
}

TEST_F(SpellTest, RingSkipsTargetsOffTheMap) {
  env.manager->AddCharacter("C", 1, 2, 3, 3, {}, "", {});
  env.manager->AddMovingSpell(1, 0, 0, Missile(1), 1, 5, 0, 0);
  const auto missiles = Missiles();
  EXPECT_LT(missiles.size(), 16u);
  EXPECT_GT(missiles.size(), 4u);
  for (const TZnCurveMagic* m : missiles) {
    EXPECT_GE(m->TargetX(), 0);
    EXPECT_GE(m->TargetY(), 0);
  }
  env.manager->AddMovingSpell(1, 20, 20, Missile(1), 2, 5, 0, 0);
  EXPECT_EQ(Missiles().size(), missiles.size() + 8);
}

TEST_F(SpellTest, AMissileThatNeverPassesExplodesAfterThirtyUpdates) {
  TZnCurveMagic& missile = Launch(9, 5, 0);
  PastLaunch(missile);
  for (int i = 0; i < 29; ++i) missile.Update(env.clock.Now());
  EXPECT_EQ(missile.State(), TZnCurveMagic::kFlight);
  missile.Update(env.clock.Now());
  EXPECT_EQ(missile.State(), TZnCurveMagic::kImpact);
  env.clock.Advance(800);
  missile.Update(env.clock.Now());
  EXPECT_TRUE(missile.IsFinished());
  env.manager->UpdateAll(env.clock.Now());
  EXPECT_TRUE(Missiles().empty());
}

TEST_F(SpellTest, AMissilePassingItsTargetExplodesEarly) {
  TZnCurveMagic& missile = Launch(8, 5, 20);
  PastLaunch(missile);
  int updates = 0;
  while (missile.State() == TZnCurveMagic::kFlight && updates < 40) {
    missile.Update(env.clock.Now());
    ++updates;
  }
  EXPECT_EQ(missile.State(), TZnCurveMagic::kImpact);
  EXPECT_TRUE(missile.Locked());
  EXPECT_GT(missile.Life(), 0);
  EXPECT_GT(missile.PX(), 32 * 8 + 16);  // it went past the target's anchor
}

TEST_F(SpellTest, TrailLevelsAndSideCopies) {
  struct Case {
    uint8_t fade;
    uint8_t copies;
    std::vector<int32_t> trail_levels;
  };
  for (const Case& k : {Case{0, 0, std::vector<int32_t>(10, 10)}, Case{30, 0, {10, 40, 70, 100}},
                        Case{0, 2, std::vector<int32_t>(10, 10)}}) {
    test::WorldEnv env2;
    env2.manager->AddCharacter("C", 1, 2, 5, 5, {}, "", {});
    env2.manager->AddMovingSpell(1, 9, 9, Missile(1, k.copies), 0, 5, 10, k.fade);
    auto& missile = *static_cast<TZnCurveMagic*>(env2.manager->Objects().back().get());
    env2.clock.Advance(800);
    missile.Update(env2.clock.Now());
    missile.Update(env2.clock.Now());
    env2.canvas.calls.clear();
    missile.Draw(false);
    // Each image is followed by its copies on both sides, so two copies make five calls, and with
    // ten trail positions 11 * 5 = 55. A fade of 30 adds 30 to the level per position; the trail
    // ends at 100, leaving four of the ten.
    const size_t per_image = 1 + 2 * k.copies;
    const auto& calls = env2.canvas.calls;
    ASSERT_EQ(calls.size(), (1 + k.trail_levels.size()) * per_image);
    for (size_t pos = 0; pos < k.trail_levels.size(); ++pos)
      EXPECT_EQ(calls[(1 + pos) * per_image].level, k.trail_levels[pos]);
    if (k.copies > 0) {
      EXPECT_EQ(calls[1].light, 1);
      EXPECT_EQ(calls[2].level, 10);
      // The copies stand 20 and 40 pixels off the missile, at right angles to its heading.
      const int32_t dx = calls[2].x - calls[0].x;
      const int32_t dy = calls[2].y - calls[0].y;
      EXPECT_NEAR(dx * dx + dy * dy, 1600, 60);
    }
  }
}

TEST_F(SpellTest, DirectionalLibrariesTurnWithTheMissile) {
  TZnCurveMagic& plain = Launch(5, 9, 5, Missile(1));        // e001: 10 images
  TZnCurveMagic& turning = Launch(5, 9, 5, Missile(2), 30);  // e002: 80 images; trail above 20
  EXPECT_FALSE(plain.FlightDirectional());
  EXPECT_TRUE(turning.FlightDirectional());
  EXPECT_EQ(turning.TrailLength(), 20);
  PastLaunch(turning);
  turning.Update(env.clock.Now());
  env.canvas.calls.clear();
  turning.Draw(false);
  EXPECT_EQ(env.canvas.calls[0].image,
            turning.FlightLibrary()->GetImage(turning.Frame() + turning.HeadingDir() * 10));
  EXPECT_EQ(turning.HeadingDir(), 4);  // straight down to the target
  EXPECT_EQ(env.canvas.calls[0].light, 1);
}

}  // namespace
}  // namespace vh
