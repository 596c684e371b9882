#include "scene/core_adapters.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_display.h"
#include "scene/menu_class.h"
#include "scene/menu_message.h"
#include "scene/scene_fixture.h"

namespace vh {
namespace {

TEST(CoreAdaptersTest, FramesReachTheDisplayAboveThePanels) {
  test::SceneRig rig;
  FakeDisplay display;
  // The filling colour marks the rows below the view, which frames and clearing must not touch.
  std::vector<uint16_t> screen(640 * 480, 0x5555);
  BackScreenComposer composer(rig.scene, display, screen);
  auto ground = test::Filled(640, 360, 0x0123);
  composer.SetDarkness(0);
  composer.BeginFrame();
  rig.scene.DrawSprite(0, 0, ground.get(), false, 0);
  composer.FinishFrame();
  composer.Present();
  ASSERT_EQ(display.present_count(), 1);
  EXPECT_EQ(display.Pixel(320, 180), 0x0123);
  EXPECT_EQ(display.Pixel(320, 400), 0x5555);  // the bottom panel's rows stay
  // The display changes without another Present call, so clearing sends the screen out itself.
  composer.ClearBackground();
  EXPECT_EQ(display.Pixel(320, 180), 0);
  EXPECT_EQ(display.Pixel(320, 400), 0x5555);
  composer.SetDarkness(9);
  EXPECT_EQ(rig.scene.DarknessLevel(), 9);
}

// Shown from the back buffer itself: the screen under the panels is not written, and clearing
// the background blackens what the display shows.
TEST(CoreAdaptersTest, AViewInPlaceIsTheBackBufferItself) {
  test::SceneRig rig;
  FakeDisplay display;
  std::vector<uint16_t> screen(640 * 480, 0x5555);
  BackScreenComposer composer(rig.scene, display, screen, true);
  auto ground = test::Filled(640, 360, 0x0123);
  composer.SetDarkness(0);
  composer.BeginFrame();
  rig.scene.DrawSprite(0, 0, ground.get(), false, 0);
  composer.FinishFrame();
  composer.Present();
  ASSERT_EQ(display.present_count(), 1);
  EXPECT_EQ(screen[180 * 640 + 320], 0x5555);
  EXPECT_EQ(rig.scene.BackBuffer().Pixel(320, 180), 0x0123);
  composer.ClearBackground();
  EXPECT_EQ(rig.scene.BackBuffer().Pixel(320, 180), 0);
  EXPECT_EQ(screen[400 * 640 + 320], 0x5555);
}

}  // namespace
}  // namespace vh
