#include "core/input_fixture.h"
#include "protocol/outbound.h"

#include <string>
#include <vector>

namespace vh::testing {
namespace {

using ClickActionTest = InputTest;

TEST_F(ClickActionTest, PickUpTwoCellsAway) {
  Me(10, 10, 2);
  world.manager->AddItem("Apple", 40, 12, 10, {}, "Apple", {});
  input->SetClick({ClickKind::kWalkAndPickUp, 12, 10});
  RunClickAction(3000);
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);
  EXPECT_EQ(NewlySent(),
            (std::vector<Bytes>{Padded({21, 2, 0, 10, 0, 10, 0}), Padded({21, 2, 0, 11, 0, 10, 0}),
                                Padded({31, 0, 0})}));
  EXPECT_EQ(MeNow().X, 12);
  EXPECT_EQ(bottom.position, "12:10");
}

TEST_F(ClickActionTest, OneStepPerTickOnlyWhileIdle) {
  Me(10, 10, 2);
  input->SetClick({ClickKind::kWalk, 20, 10});
  // The first step plays; the second waits in the queue, and no third is asked for until the
  // queue is empty again.
  RunFor(150);
  EXPECT_EQ(NewlySent().size(), 2u);
  EXPECT_FALSE(MeNow().Idle);
  EXPECT_TRUE(NewlySent().empty());
}

TEST_F(ClickActionTest, AttackWalksTurnsAndStrikesOnce) {
  // A wall between: the way goes round it, so the last step comes from the north-west.
  world.Walls({{7, 5}});
  Me(5, 5, 2);
  const std::array<uint8_t, 20> table{};
  world.manager->AddMonster("Wolf", 90, 4, 8, 5, {}, 100, table);
  input->SetClick({ClickKind::kWalkAndStrike, 8, 5});
  RunClickAction(5000);
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({21, 2, 0, 5, 0, 5, 0}), Padded({20, 1, 0}),
                                             Padded({21, 1, 0, 6, 0, 5, 0}), Padded({20, 3, 0}),
                                             Padded({23, 3, 0})}));
  EXPECT_EQ(MeNow().X, 7);
  EXPECT_EQ(MeNow().Y, 4);
}

TEST_F(ClickActionTest, EnclosedCellEndsTheWalkAtOnce) {
  world.Walls({{19, 19}, {20, 19}, {21, 19}, {19, 20}, {21, 20}, {19, 21}, {20, 21}, {21, 21}});
  Me(10, 10, 2);
  input->SetClick({ClickKind::kWalk, 20, 20});
  EXPECT_EQ(input->StepToward(20, 20, false), kNoWay);
  RunFor(50);
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);
  EXPECT_TRUE(NewlySent().empty());
}

TEST_F(ClickActionTest, StepTowardResults) {
  EXPECT_EQ(input->StepToward(3, 3, false), -1);  // no own character
  Me(10, 10, 2);
  EXPECT_EQ(input->StepToward(10, 10, false), 0);
  Other(60, 11, 10);
  RunFor(100);
  EXPECT_EQ(input->StepToward(12, 10, false), 1);  // someone stands in the way
  EXPECT_EQ(input->StepToward(10, 13, false), 3);  // a turn south, not a step
  EXPECT_EQ(MeNow().Dir, 4);
  // The turn plays and the queue is empty: the step is asked for and waits behind it.
  EXPECT_EQ(input->StepToward(10, 13, false), 3);
  EXPECT_FALSE(MeNow().Idle);
  EXPECT_EQ(input->StepToward(10, 13, false), -1);
  EXPECT_EQ(NewlySent(),
            (std::vector<Bytes>{Padded({20, 4, 0}), Padded({21, 4, 0, 10, 0, 10, 0})}));
}

TEST_F(ClickActionTest, DelayedWalkOrder) {
  Me(10, 10, 2);
  Receive(OutMessage(63).U16(12).U16(10));
  RunFor(1700);
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);
  EXPECT_TRUE(NewlySent().empty());
  RunFor(200);
  RunClickAction(3000);
  EXPECT_EQ(MeNow().X, 12);
  EXPECT_EQ(NewlySent(), (std::vector<Bytes>{Padded({21, 2, 0, 10, 0, 10, 0}),
                                             Padded({21, 2, 0, 11, 0, 10, 0})}));
}

// The main tick and the dispatcher reach the input, made after the main window, through the
// relay: every request passes on, and none once the input is gone.
TEST_F(ClickActionTest, TheRelayPassesEveryRequestOn) {
  Me(10, 10, 2);
  ClickActionPerformer& step = click_step;
  step.WalkTo(12, 10);
  EXPECT_EQ(input->Click().Action, ClickKind::kWalk);
  EXPECT_TRUE(step.Walking());
  step.CancelClickAction();
  EXPECT_EQ(input->Click().Action, ClickKind::kNone);
  EXPECT_FALSE(step.Walking());
  input->SetClick({ClickKind::kWalk, 12, 10});
  click_step.RelayTo(nullptr);
  EXPECT_FALSE(step.Walking());
  step.CancelClickAction();
  step.PerformClickAction();
  EXPECT_EQ(input->Click().Action, ClickKind::kWalk);
  EXPECT_TRUE(NewlySent().empty());
}

}  // namespace
}  // namespace vh::testing
