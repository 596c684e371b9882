#include "world/zn_char.h"

#include <gtest/gtest.h>

#include "world/world_env.h"

namespace vh {
namespace {

using test::CanvasCall;

struct CharTest : ::testing::Test {
  TZnChar& Make(uint8_t set = 0, uint8_t move_mode = 0) {
    TVisualState visual;
    visual.AnimationSet = set;
    visual.MoveMode = move_mode;
    env.manager->AddCharacter("Bob", 7, 2, 5, 5, TAppearance{}, "Bob full", visual);
    return *static_cast<TZnChar*>(env.manager->FindById(7));
  }
  // A step east from column from_x of row 5.
  void Step(TZnChar& c, uint16_t from_x) {
    c.ApplyAction(kActionStep, 2, false, {}, {}, from_x, 5);
  }
  void Act(TZnChar& c, int type, uint16_t dir = 2, bool force = false) {
    c.ApplyAction(type, dir, force, {}, {}, 0, 0);
  }
  // Runs in 10 ms ticks until the character's column changes to x; the ms it took.
  uint32_t UntilColumn(TZnChar& c, int32_t x) {
    uint32_t waited = 0;
    while (c.X() != x && waited < 5000) {
      env.Run(10);
      waited += 10;
    }
    return waited;
  }
  test::WorldEnv env;
};

TEST_F(CharTest, CreationPlaysTurnOnItsCell) {
  TZnChar& c = Make();
  ASSERT_NE(c.CurrentAnimation(), nullptr);
  EXPECT_EQ(c.CurrentAnimation()->Action, kAnimTurn);
  EXPECT_EQ(c.Frame().BodyImage, 2);  // TURN of direction 2 shows image 2
  EXPECT_EQ(c.Frame().AnchorX, 32 * 5 + 16);
  EXPECT_EQ(c.Frame().AnchorY, 24 * 5 - 12);
  EXPECT_EQ(env.imager->BodyCache()[0]->Users, (std::vector<ObjectId>{7}));
  env.manager->RemoveById(7);
  EXPECT_TRUE(env.imager->BodyCache()[0]->Users.empty());
}

TEST_F(CharTest, ThreeStepsPlayOneAfterAnotherAtNormalSpeed) {
  TZnChar& c = Make();
  env.Run(200);  // TURN is over: idle
  Step(c, 5);
  EXPECT_EQ(c.X(), 6);  // the cell changes when the step starts
  EXPECT_EQ(c.Frame().AnchorX, 32 * 6 + 16 - 24);
  Step(c, 6);
  Step(c, 7);
  EXPECT_EQ(c.PendingCount(), 2);
  // Four frames, each shown until more than 100 ms have passed (110 ms in 10 ms ticks).
  EXPECT_EQ(UntilColumn(c, 7), 440u);
  EXPECT_EQ(UntilColumn(c, 8), 440u);
}

TEST_F(CharTest, AWaitingStrikeSpeedsUpOnlyOnceItIsTheOldest) {
  TZnChar& c = Make();
  env.Run(200);
  Step(c, 5);
  Step(c, 6);
  Step(c, 7);
  Act(c, kActionStrike);
  EXPECT_EQ(UntilColumn(c, 7), 440u);  // a step is the oldest waiting: normal speed
  uint32_t waited = 0;
  while (c.CurrentAnimation() == nullptr || c.CurrentAnimation()->Action != kAnimHit) {
    env.Run(10);
    waited += 10;
  }
  // A 20 ms frame ends at the 30 ms tick, so four frames take 120 ms. The 440 before belongs to
  // the second step, which still has a step as the oldest waiting action.
  EXPECT_EQ(waited, 440u + 120u);  // the last step ran at 20 ms a frame behind the strike
}

TEST_F(CharTest, AForcedTurnDiscardsFourAndPlaysAtOnce) {
  TZnChar& c = Make();
  env.Run(200);
  Step(c, 5);
  for (int i = 0; i < 5; ++i) Act(c, kActionStrike);
  EXPECT_EQ(c.PendingCount(), 5);
  Act(c, kActionTurn, 6, true);
  EXPECT_EQ(c.PendingCount(), 1);
  EXPECT_EQ(c.Dir(), 6);
  EXPECT_EQ(c.X(), 6);  // the step's cell change stays
  EXPECT_EQ(c.CurrentAnimation()->Action, kAnimTurn);
  EXPECT_EQ(c.Frame().AnchorX, 32 * 6 + 16);
}

TEST_F(CharTest, ASixthWaitingActionDropsTheOldest) {
  TZnChar& c = Make();
  env.Run(200);
  Step(c, 5);
  // The step is playing, so all six strikes have to wait. The sixth pushes out direction 0 and
  // leaves 1 to 5, the oldest at index 0.
  for (uint16_t dir = 0; dir < 6; ++dir) Act(c, kActionStrike, dir);
  EXPECT_EQ(c.PendingCount(), 5);
  EXPECT_EQ(c.Pending(0).Dir, 1);
  EXPECT_EQ(c.Pending(4).Dir, 5);
}

TEST_F(CharTest, APlaceMidStepMovesAtOnceAndKeepsTheQueue) {
  TZnChar& c = Make();
  env.Run(200);
  Step(c, 5);
  Step(c, 6);
  env.Run(150);
  c.ApplyAction(kActionPlace, 4, false, {}, {}, 20, 21);
  EXPECT_EQ(c.X(), 20);
  EXPECT_EQ(c.Y(), 21);
  EXPECT_EQ(c.Dir(), 4);
  EXPECT_EQ(c.CurrentAnimation()->Action, kAnimTurn);
  EXPECT_EQ(c.PendingCount(), 1);
  env.Run(200);
  EXPECT_EQ(c.X(), 7);  // the waiting step starts from the cell it was sent with
}

TEST_F(CharTest, WithoutTurningTheCharacterStandsAndStartsAtOnce) {
  TZnChar& c = Make(0);
  env.Run(200);
  EXPECT_EQ(c.CurrentAnimation(), nullptr);
  EXPECT_EQ(c.Frame().BodyImage, 2);  // TURN's first frame
  Step(c, 5);
  EXPECT_EQ(c.X(), 6);
}

TEST_F(CharTest, WithTurningTheLoopYieldsAtTheNextUpdate) {
  TZnChar& c = Make(1);
  env.Run(200);
  ASSERT_NE(c.CurrentAnimation(), nullptr);
  EXPECT_EQ(c.CurrentAnimation()->Action, kAnimTurning);
  env.Run(500);
  EXPECT_EQ(c.CurrentAnimation()->Action, kAnimTurning);  // looped
  Step(c, 5);
  EXPECT_EQ(c.X(), 5);
  EXPECT_EQ(c.PendingCount(), 1);
  env.Run(10);
  EXPECT_EQ(c.X(), 6);
  EXPECT_EQ(c.CurrentAnimation()->Action, kAnimMove);
}

TEST_F(CharTest, MoveModesPickTheirAnimation) {
  struct Case {
    uint8_t mode;
    uint16_t dir;
    int32_t action;  // -1: none found
  };
  for (const Case& k :
       {Case{0, 2, kAnimMove}, Case{1, 2, kAnimMove1}, Case{1, 4, -1}, Case{2, 2, -1}}) {
    test::WorldEnv env2;
    TVisualState visual;
    visual.MoveMode = k.mode;
    env2.manager->AddCharacter("C", 1, k.dir, 5, 5, {}, "", visual);
    auto& c = *static_cast<TZnChar*>(env2.manager->FindById(1));
    env2.Run(200);
    c.ApplyAction(kActionStep, k.dir, false, {}, {}, 5, 5);
    SCOPED_TRACE(k.mode * 10 + k.dir);
    EXPECT_NE(c.X() * 100 + c.Y(), 505);  // the cell changes in every case
    if (k.action < 0)
      EXPECT_EQ(c.CurrentAnimation(), nullptr);
    else
      EXPECT_EQ(c.CurrentAnimation()->Action, k.action);
  }
}

TEST_F(CharTest, StepsBehindAMissingAnimationStillPlayInOrder) {
  TZnChar& c = Make(0, 2);  // no MOVE2 at all: every step is unanimated
  env.Run(200);
  Act(c, kActionStrike);
  Step(c, 5);
  Step(c, 6);
  env.Run(400);
  EXPECT_EQ(c.X(), 7);
  EXPECT_EQ(c.PendingCount(), 0);
}

TEST_F(CharTest, SpeechAndFlashExpire) {
  TZnChar& c = Make();
  ActionParams speech;
  speech.Text = "hello";
  c.ApplyAction(kActionSpeech, 0, false, speech, {}, 0, 0);
  ActionParams flash;
  flash.FlashLevel = 250;
  c.ApplyAction(kActionFlash, 0, false, flash, {}, 0, 0);
  EXPECT_EQ(c.Flash().FlashLevel, 100);
  EXPECT_EQ(env.canvas.bubbles, (std::vector<std::string>{"hello"}));
  // The bubble holds only its own picture while it is shown, and nothing after.
  EXPECT_EQ(c.BubbleImage().Width(), 40);
  EXPECT_EQ(c.BubbleImage().Height(), 24);
  EXPECT_EQ(c.BubbleImage().Capacity(), 40u * 24u);
  env.clock.Advance(200);
  c.Update(env.clock.Now());
  EXPECT_TRUE(c.Flash().Flashing);
  env.clock.Advance(1);
  c.Update(env.clock.Now());
  EXPECT_FALSE(c.Flash().Flashing);
  env.clock.Advance(2799);
  c.Update(env.clock.Now());
  EXPECT_EQ(c.Speech().SpeechText, "hello");
  env.clock.Advance(1);
  EXPECT_TRUE(c.Update(env.clock.Now()));
  EXPECT_EQ(c.Speech().SpeechText, "");
  EXPECT_EQ(c.BubbleImage().Capacity(), 0u);
}

TEST_F(CharTest, DrawPlacesTheComposedFrameAndOverlayTheBubble) {
  TVisualState visual;
  visual.Effects = {1, 0, 0, 0, 1};
  visual.LightClass = 2;
  env.manager->AddCharacter("Bob", 7, 2, 5, 5, {}, "", visual);
  auto& c = *static_cast<TZnChar*>(env.manager->FindById(7));
  c.Draw(true);
  const auto& calls = env.canvas.calls;
  ASSERT_EQ(calls.size(), 5u);  // body, two label passes, aura, body-following effect
  EXPECT_EQ(calls[0].kind, CanvasCall::kSprite);
  EXPECT_EQ(calls[0].x, c.Frame().AnchorX - 1);
  EXPECT_EQ(calls[0].light, 2);
  EXPECT_EQ(calls[0].image->OffsetX, -6);
  EXPECT_EQ(calls[0].image->Pixel(2, 1), 3);  // image 2 has colour 3, copied at (1, 1)
  EXPECT_EQ(calls[0].image->Pixel(1, 1), calls[0].image->PackColor(31, 0, 0));  // outline
  // The label is drawn twice, black one pixel to the right and then white on top; three letters
  // put it 12 pixels left of the anchor.
  EXPECT_EQ(calls[1].x, c.Frame().AnchorX - 12 + 1);
  EXPECT_EQ(calls[1].color, 0u);
  EXPECT_EQ(calls[2].y, c.Frame().AnchorY - 20);
  EXPECT_EQ(calls[2].color, 0xFFFFFFu);
  EXPECT_EQ(calls[3].kind, CanvasCall::kBlended);
  EXPECT_EQ(calls[3].level, 10);
  EXPECT_EQ(calls[4].image, env.imager->EffectLibrary(1)->GetImage(c.Frame().BodyImage));

  ActionParams speech;
  speech.Text = "hi";
  c.ApplyAction(kActionSpeech, 0, false, speech, {}, 0, 0);
  env.canvas.calls.clear();
  c.DrawOverlay();
  ASSERT_EQ(env.canvas.calls.size(), 1u);
  EXPECT_EQ(env.canvas.calls[0].y, c.Frame().AnchorY - 30);
  // Half of the 40 pixel width and all of the 24 pixel height: the bubble is centred over its
  // point and stands on it.
  EXPECT_EQ(c.BubbleImage().OffsetX, -20);
  EXPECT_EQ(c.BubbleImage().OffsetY, -24);
}

TEST_F(CharTest, AFlashDrawsOnlyASilhouette) {
  TZnChar& c = Make();
  ActionParams flash;
  flash.FlashLevel = 100;
  c.ApplyAction(kActionFlash, 0, false, flash, {}, 0, 0);
  c.Draw(true);
  // Draw(true) asks for the label too, but a flashing character leaves it out.
  ASSERT_EQ(env.canvas.calls.size(), 1u);
  EXPECT_EQ(env.canvas.calls[0].image->Pixel(1, 1), c.ComposedImage().PackColor(31, 31, 31));
}

TEST_F(CharTest, HitTestCoversTheFrameWithBothFarEdges) {
  TZnChar& c = Make();  // frame 12 x 20 (offsets -6, -20) at anchor (176, 108)
  struct Case {
    int32_t px, py;
    bool hit;
  };
  for (const Case& k : {Case{170, 88, true}, Case{182, 108, true}, Case{169, 88, false},
                        Case{170, 87, false}, Case{183, 100, false}, Case{176, 109, false}})
    EXPECT_EQ(c.HitTest(k.px, k.py), k.hit) << k.px << "," << k.py;
  c.SetTranslucencyForTesting(21);
  EXPECT_FALSE(c.HitTest(176, 100));
}

TEST_F(CharTest, NothingLeftOfTheOriginIsHit) {
  env.manager->AddCharacter("Edge", 9, 2, 0, 5, {}, "", {});
  auto& c = *static_cast<TZnChar*>(env.manager->FindById(9));
  c.SetAnchorForTesting(2, c.Frame().AnchorY);  // frame spans x -4 .. 8
  EXPECT_TRUE(c.HitTest(0, 100));
  EXPECT_FALSE(c.HitTest(-1, 100));
  // 65535 is -1 as an unsigned 16-bit value; -1 lies within the frame's span but must not hit.
  EXPECT_FALSE(c.HitTest(65535, 100));
}

TEST_F(CharTest, VisualChangeAndAppearanceChange) {
  TZnChar& c = Make();
  env.Run(200);
  Step(c, 5);
  for (int i = 0; i < 5; ++i) Act(c, kActionStrike);
  ActionParams visual;
  visual.VisualState.AnimationSet = 1;
  c.ApplyAction(kActionVisual, 0, false, visual, {}, 0, 0);
  EXPECT_EQ(c.PendingCount(), 1);
  EXPECT_EQ(c.CurrentAnimation()->Action, kAnimTurn);
  ActionParams look_text;
  look_text.Text = "Bob the Red";
  TAppearance look;
  look.SpriteKind = 1;
  look.SpriteNumber = 7;
  c.ApplyAction(kActionAppearance, 0, false, look_text, look, 0, 0);
  EXPECT_EQ(c.FullText(), "Bob the Red");
  EXPECT_EQ(c.Name(), "Bob");
  EXPECT_TRUE(env.imager->BodyCache()[0]->Users.empty());
  EXPECT_EQ(env.imager->BodyCache()[1]->Users, (std::vector<ObjectId>{7}));
}

TEST_F(CharTest, OneShotAndAurasAdvanceEvery80Ms) {
  TVisualState visual;
  visual.Effects = {1, 1, 0, 0, 0};
  env.manager->AddCharacter("A", 3, 2, 5, 5, {}, "", visual);
  auto& c = *static_cast<TZnChar*>(env.manager->FindById(3));
  ActionParams effect;
  effect.EffectNumber = 1;
  c.ApplyAction(kActionOneShot, 0, false, effect, {}, 0, 0);
  env.Run(810);  // in 10 ms ticks a frame advances every 90 ms
  // Nine advances of 90 ms make 810 ms and reach image 9, the last of ten; the tenth wraps the
  // aura to 0 and ends the one-shot effect.
  EXPECT_EQ(c.Effects().AuraFrame, 9);
  EXPECT_NE(c.OneShotLibrary(), nullptr);
  env.Run(90);
  EXPECT_EQ(c.Effects().AuraFrame, 0);
  EXPECT_EQ(c.OneShotLibrary(), nullptr);  // its tenth advance passed the last image
}

}  // namespace
}  // namespace vh
