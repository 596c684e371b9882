#include "platform/fake/fake_platform.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/main_loop.h"
#include "ui/toolkit/timer.h"
#include "ui/toolkit/timer_queue.h"

#include <gtest/gtest.h>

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
  key.key = vk::kSpace;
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

}  // namespace
}  // namespace vh
