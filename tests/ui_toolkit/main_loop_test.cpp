#include "ui/toolkit/main_loop.h"
#include "platform/fake/fake_platform.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/timer.h"
#include "ui/toolkit/timer_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vh {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Le;

class MainLoopTest : public ::testing::Test {
 protected:
  MainLoopTest() {
    form.SetBounds({0, 0, 640, 480});
    form.SetColor(1);
    form.Show();
  }

  FakePlatform platform;
  Desktop desktop;
  // The order of these members matters: the queue is built from the platform's clock, and the loop
  // from the three members before it.
  TimerQueue timers{platform.clock()};
  MainLoop loop{platform, desktop, timers};
  Form form{desktop};
};

TEST_F(MainLoopTest, InvalidationsOfOneRoundMakeExactlyOnePresent) {
  loop.RunOnce();  // the first screen
  EXPECT_EQ(platform.fake_display.present_count(), 1);
  EXPECT_EQ(platform.fake_display.Pixel(0, 0), 1);
  loop.RunOnce();  // nothing changed
  EXPECT_EQ(platform.fake_display.present_count(), 1);

  Timer timer(timers, 50, true);
  // Three separate reasons to repaint in one tick must still add up to a single present.
  timer.on_timer = [this] {
    form.SetColor(2);
    form.Invalidate();
    desktop.InvalidateGameView();
  };
  // This one round sleeps to the tick at 50 ms, runs the handler and presents the result.
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.present_count(), 2);
  EXPECT_EQ(platform.fake_display.Pixel(0, 0), 2);
  EXPECT_EQ(loop.presents(), 2);
}

TEST_F(MainLoopTest, SleepsUntilTheNextTimerButNoLongerThanTheCap) {
  Timer slow(timers, 120, true);
  Timer fast(timers, 30, true);
  std::vector<uint32_t> fired;
  slow.on_timer = [&] { fired.push_back(platform.clock().Now()); };
  fast.on_timer = [&] {
    fired.push_back(platform.clock().Now());
    fast.SetEnabled(false);
  };
  loop.RunOnce();  // presents the first screen without sleeping
  platform.ClearWaits();
  // From clock 0 the loop sleeps 30 to the fast timer, which then turns itself off. The slow one
  // is 90 away, so the wait is cut to 50, and 40 more reach 120. Its next tick is 120 away, so the
  // last wait is 50 again.
  for (int i = 0; i < 4; ++i) loop.RunOnce();
  EXPECT_THAT(platform.waits(), ElementsAre(30, 50, 40, 50));
  EXPECT_THAT(fired, ElementsAre(30u, 120u));
  EXPECT_EQ(platform.fake_socket.poll_count(), 5);  // the socket is looked at every round
}

TEST_F(MainLoopTest, EventsAreDispatchedAndTheLoopQuitsOnClose) {
  int keys = 0;
  form.handlers.key_down = [&](KeyEvent&) { ++keys; };
  InputEvent key;
  key.type = InputEvent::Type::kKeyDown;
  key.key = KeyCode::kA;
  platform.PushEventAt(10, key);
  platform.PushEventAt(10, key);
  platform.PushEventAt(25, InputEvent::Type::kQuit);
  loop.Run();
  EXPECT_EQ(keys, 2);
  EXPECT_TRUE(loop.quit_requested());
  EXPECT_EQ(platform.clock().Now(), 25u);
  EXPECT_THAT(platform.waits(), Each(Le(MainLoop::kMaxWaitMs)));
}

// A closing condition that counts the close requests and holds while told to.
struct CountingCondition : ClosingCondition {
  void CloseRequested() override { order.push_back(this); }
  bool MayClose() const override { return may_close; }
  std::vector<const CountingCondition*>& order;
  bool may_close = false;
  explicit CountingCondition(std::vector<const CountingCondition*>& told) : order(told) {}
};

TEST_F(MainLoopTest, CloseRequestGoesToEveryConditionAndTheLoopEndsOnceAllAgree) {
  std::vector<const CountingCondition*> told;
  CountingCondition first(told);
  CountingCondition second(told);
  loop.AddClosingCondition(first);
  loop.AddClosingCondition(second);
  platform.PushEventAt(5, InputEvent::Type::kQuit);
  loop.RunOnce();
  EXPECT_TRUE(loop.RunOnce());
  EXPECT_EQ(told, (std::vector<const CountingCondition*>{&first, &second}));
  EXPECT_FALSE(loop.quit_requested());
  first.may_close = true;
  EXPECT_TRUE(loop.RunOnce());  // the second still holds the loop
  second.may_close = true;
  EXPECT_FALSE(loop.RunOnce());
  EXPECT_FALSE(loop.quit_requested());
}

// A key filter that notes the keys it saw and takes one of them.
struct TakingFilter : KeyFilter {
  TakingFilter(std::vector<std::string>& seen, std::string name, KeyCode takes)
      : seen_(seen), name_(std::move(name)), takes_(takes) {}
  bool FilterKey(const InputEvent& e) override {
    seen_.push_back(name_ + static_cast<char>(KeyNumber(e.key)));
    return e.key == takes_;
  }
  std::vector<std::string>& seen_;
  std::string name_;
  KeyCode takes_;
};

TEST_F(MainLoopTest, FiltersInOrderTakeKeysHooksSeeExposuresAndConditionsEndTheLoop) {
  std::vector<KeyCode> dispatched;
  form.handlers.key_down = [&](KeyEvent& e) { dispatched.push_back(e.key); };
  form.Show();
  form.SetFocus();
  std::vector<std::string> filtered;
  TakingFilter first(filtered, "1", KeyCode::kF);
  TakingFilter second(filtered, "2", KeyCode::kH);
  loop.AddKeyFilter(first);
  loop.AddKeyFilter(second);
  int exposed = 0;
  std::vector<const CountingCondition*> told;
  CountingCondition done(told);
  loop.on_exposed = [&] { ++exposed; };
  loop.AddClosingCondition(done);
  loop.RunOnce();  // the first screen
  const uint32_t at = platform.clock().Now() + 5;
  InputEvent key;
  key.type = InputEvent::Type::kKeyDown;
  key.key = KeyCode::kF;
  platform.PushEventAt(at, key);
  key.key = KeyCode::kG;
  platform.PushEventAt(at, key);
  key.key = KeyCode::kH;
  platform.PushEventAt(at, key);
  platform.PushEventAt(at, InputEvent::Type::kExposed);
  EXPECT_TRUE(loop.RunOnce());
  // The first filter's key goes no further; the others pass both filters in order.
  EXPECT_EQ(filtered, (std::vector<std::string>{"1F", "1G", "2G", "1H", "2H"}));
  EXPECT_THAT(dispatched, ElementsAre(KeyCode::kG));
  EXPECT_EQ(exposed, 1);
  done.may_close = true;
  EXPECT_FALSE(loop.RunOnce());
  loop.Run();  // returns at once
  EXPECT_FALSE(loop.quit_requested());
}

TEST_F(MainLoopTest, NothingIsPresentedWhileMinimised) {
  loop.RunOnce();
  platform.fake_display.SetVisible(false);
  platform.PushEventAt(platform.clock().Now() + 5, InputEvent::Type::kMinimized);
  // The change is made while the display is hidden. It must not be lost: the two hidden rounds
  // present nothing, and the round after the restore shows colour 3.
  form.SetColor(3);
  loop.RunOnce();
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.present_count(), 1);
  platform.fake_display.SetVisible(true);
  platform.PushEventAt(platform.clock().Now() + 5, InputEvent::Type::kRestored);
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.present_count(), 2);
  EXPECT_EQ(platform.fake_display.Pixel(0, 0), 3);
  // An exposure presents again although nothing in the form changed.
  platform.PushEventAt(platform.clock().Now() + 5, InputEvent::Type::kExposed);
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.present_count(), 3);
}

TEST_F(MainLoopTest, TextInputIsOnWhileATextControlHasTheFocus) {
  Control edit;
  edit.set_focusable(true);
  edit.set_wants_text_input(true);
  form.AddChild(edit, {0, 0, 10, 10});
  loop.RunOnce();
  edit.SetFocus();
  loop.RunOnce();
  edit.SetVisible(false);
  loop.RunOnce();
  // The platform is told of changes only: the first round, with no focus yet, makes no call, and
  // hiding the edit takes its focus and turns text input off.
  EXPECT_THAT(platform.fake_display.text_input_calls(), ElementsAre(true, false));
}

}  // namespace
}  // namespace vh
