#include "platform/fake/fake_platform.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/main_loop.h"
#include "ui/toolkit/timer.h"
#include "ui/toolkit/timer_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh {
namespace {

// The loop against the shared fake platform: a second of 50 ms ticks passes in sleeps only,
// with one present per tick that changed the screen.
TEST(MainLoopFakePlatformTest, RunsTicksBySleepingAndPresentsEachChange) {
  FakePlatform platform;
  Desktop desktop;
  TimerQueue timers(platform.clock());
  MainLoop loop(platform, desktop, timers);
  Form form(desktop);
  form.SetBounds({0, 0, 640, 480});
  form.Show();
  int keys = 0;
  form.handlers.key_down = [&](KeyEvent&) { ++keys; };
  InputEvent key;
  key.type = InputEvent::Type::kKeyDown;
  key.key = KeyCode::kSpace;
  platform.PushEvent(key);

  int ticks = 0;
  Timer tick(timers, 50, true);
  tick.on_timer = [&] {
    ++ticks;
    form.SetColor(static_cast<uint16_t>(ticks));
    if (ticks == 20) loop.Quit();
  };
  loop.Run();

  EXPECT_EQ(keys, 1);
  EXPECT_EQ(ticks, 20);
  EXPECT_EQ(platform.waited_ms(), 1000u);
  EXPECT_EQ(platform.fake_display.present_count(), 21);  // the first screen, then each tick
  EXPECT_EQ(platform.fake_display.Pixel(0, 0), 20);
}

// A form's background picture is painted under its controls, again whenever the window asks
// for its contents; the pointer shape follows a drag.
TEST(MainLoopFakePlatformTest, ExposedWindowShowsBackgroundsAgainAndDragSetsThePointer) {
  FakePlatform platform;
  Desktop desktop;
  TimerQueue timers(platform.clock());
  MainLoop loop(platform, desktop, timers);
  Form form(desktop);
  form.SetBounds({100, 100, 4, 2});
  form.SetColor(3);
  const std::vector<uint16_t> picture = {7, 8, 9, 10, 11, 12};
  form.SetBackground({picture.data(), 3, 2, 3});
  Control child;
  form.AddChild(child, {0, 0, 4, 2});
  form.Show();
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.Pixel(100, 100), 7);
  EXPECT_EQ(platform.fake_display.Pixel(102, 101), 12);
  EXPECT_EQ(platform.fake_display.Pixel(103, 100), 3);  // beside the picture: the colour
  const int presents = platform.fake_display.present_count();
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.present_count(), presents);  // nothing changed
  InputEvent exposed;
  exposed.type = InputEvent::Type::kExposed;
  platform.PushEvent(exposed);
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.present_count(), presents + 1);
  EXPECT_EQ(platform.fake_display.Pixel(101, 100), 8);

  DragObject object;
  desktop.BeginDrag(child, object);
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.pointer_shape(), PointerShape::kDragRefuse);
  desktop.CancelDrag();
  loop.RunOnce();
  EXPECT_EQ(platform.fake_display.pointer_shape(), PointerShape::kArrow);
}

}  // namespace
}  // namespace vh
