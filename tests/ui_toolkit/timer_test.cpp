/*
 * Runs timers against a fake clock that moves only when a test advances it, so due times can be
 * checked to the tick. Make() puts a timer on the shared queue, and its handler notes the name and
 * the current time in fired. Advancing the clock fires nothing by itself: a test must call
 * FireDue() afterwards.
 */
#include "ui/toolkit/timer.h"
#include "platform/fake/fake_clock.h"
#include "ui/toolkit/timer_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vh {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TimerTest : public ::testing::Test {
 protected:
  std::unique_ptr<Timer> Make(const std::string& name, uint32_t interval, bool enabled = true) {
    auto timer = std::make_unique<Timer>(queue, interval, enabled);
    // The name is captured by value, since the handler runs long after the parameter is gone.
    timer->on_timer = [this, name] { fired.push_back(name + "@" + std::to_string(clock.Now())); };
    return timer;
  }

  // Must stay above queue, which is constructed from it; members are initialised in declaration
  // order.
  FakeClock clock{1000};
  TimerQueue queue{clock};
  std::vector<std::string> fired;
};

TEST_F(TimerTest, FireInDueOrderAndTellHowLongToSleep) {
  EXPECT_EQ(queue.NextDue(), TimerQueue::kNothingDue);
  auto slow = Make("slow", 50);
  auto fast = Make("fast", 30);
  auto off = Make("off", 10, false);
  auto zero = Make("zero", 0);  // an interval of 0 never fires
  EXPECT_EQ(queue.NextDue(), 30);
  clock.Advance(29);
  EXPECT_EQ(queue.FireDue(), 0);
  EXPECT_EQ(queue.NextDue(), 1);
  clock.Advance(1);
  queue.FireDue();
  EXPECT_EQ(queue.NextDue(), 20);
  clock.Advance(30);  // both due at 1060 and 1050: the earlier first
  queue.FireDue();
  // The stamp is the time of firing, not the due time: slow was due at 1050 but is noted at 1060.
  EXPECT_THAT(fired, ElementsAre("fast@1030", "slow@1060", "fast@1060"));
  EXPECT_EQ(queue.NextDue(), 30);
}

TEST_F(TimerTest, LateTickFiresOnceAndCountsFromNow) {
  auto timer = Make("t", 50);
  clock.Advance(500);  // nine ticks late
  // Overdue since 1050, yet the wait is reported as 0, not as a negative number.
  EXPECT_EQ(queue.NextDue(), 0);
  EXPECT_EQ(queue.FireDue(), 1);
  EXPECT_EQ(queue.FireDue(), 0);
  EXPECT_EQ(timer->due(), 1550u);
  clock.Advance(50);
  queue.FireDue();
  EXPECT_THAT(fired, ElementsAre("t@1500", "t@1550"));
}

TEST_F(TimerTest, EnablingARunningTimerKeepsItsCount) {
  auto timer = Make("t", 2000, false);
  timer->SetEnabled(true);
  clock.Advance(1500);
  // Now 2500. Restarting the count here would move the due time from 3000 to 4500.
  timer->SetEnabled(true);  // a second reply within the two seconds
  clock.Advance(500);
  queue.FireDue();
  EXPECT_THAT(fired, ElementsAre("t@3000"));
  timer->SetEnabled(false);
  clock.Advance(5000);
  EXPECT_EQ(queue.FireDue(), 0);
  timer->SetEnabled(true);  // counts afresh from now
  EXPECT_EQ(queue.NextDue(), 2000);
  clock.Advance(1000);
  timer->SetInterval(300);  // a new interval restarts the count
  EXPECT_EQ(queue.NextDue(), 300);
}

TEST_F(TimerTest, HandlersMayStopStartAndDestroyTimers) {
  auto a = Make("a", 10);
  auto b = Make("b", 10);
  std::unique_ptr<Timer> c = Make("c", 10);
  auto late = Make("late", 5, false);
  // Replaces the handler from Make(), so this entry carries no time.
  a->on_timer = [&] {
    fired.push_back("a");
    c.reset();               // destroyed before its turn
    late->SetEnabled(true);  // counts from now: not in this round
    a->SetEnabled(false);    // a one-shot
  };
  clock.Advance(10);
  EXPECT_EQ(queue.FireDue(), 2);
  EXPECT_THAT(fired, ElementsAre("a", "b@1010"));
  fired.clear();
  clock.Advance(5);
  queue.FireDue();
  EXPECT_THAT(fired, ElementsAre("late@1015"));
}

TEST_F(TimerTest, CountsAcrossTheClockWrap) {
  clock.Set(0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 wraps to 0x10. A plain comparison of the two values would take the timer for
  // overdue at once.
  auto timer = Make("t", 0x20);
  clock.Advance(0x1F);
  EXPECT_EQ(queue.NextDue(), 1);
  EXPECT_EQ(queue.FireDue(), 0);
  clock.Advance(1);
  EXPECT_EQ(queue.FireDue(), 1);
  EXPECT_EQ(timer->due(), 0x30u);
}

TEST_F(TimerTest, TimersOutlivingTheirQueueAreInert) {
  // Held by pointer so that it can go first; as plain locals, the timer would be destroyed before
  // the queue.
  auto queue2 = std::make_unique<TimerQueue>(clock);
  Timer timer(*queue2, 10, true);
  queue2.reset();
  EXPECT_FALSE(timer.running());
  timer.SetEnabled(false);
  timer.SetEnabled(true);
  EXPECT_THAT(fired, IsEmpty());
}

}  // namespace
}  // namespace vh
