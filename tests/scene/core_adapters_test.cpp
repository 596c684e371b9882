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
  composer.ClearBackground();
  EXPECT_EQ(display.Pixel(320, 180), 0);
  EXPECT_EQ(display.Pixel(320, 400), 0x5555);
  composer.SetDarkness(9);
  EXPECT_EQ(rig.scene.DarknessLevel(), 9);
}

TEST(CoreAdaptersTest, MessageSixtyTwoOpensTheMenu) {
  test::SceneRig rig;
  FakeClock clock(10);
  TMenuClass menu(clock, rig.hangul);
  MenuClassOverlay overlay(menu);
  TComData message;
  const std::vector<uint8_t> bytes = test::MenuMessage{}.Bytes();
  std::copy(bytes.begin(), bytes.end(), message.Data.begin());
  message.Len = static_cast<int32_t>(bytes.size()) - 4;  // "three" loses its end
  overlay.ProcessMessage(message);
  EXPECT_TRUE(overlay.Shown());
  EXPECT_EQ(menu.Lines(), (std::vector<std::string>{"one", "two", "t"}));
  overlay.Hide();
  EXPECT_FALSE(overlay.Shown());
  message.Len = 100000;  // a length beyond the buffer reads only the buffer
  overlay.ProcessMessage(message);
  EXPECT_TRUE(overlay.Shown());
}

TEST(CoreAdaptersTest, PassesThePointerTestsOn) {
  test::SceneRig rig;
  FakeClock clock(1000);
  TMenuClass menu(clock, rig.hangul);
  MenuClassOverlay overlay(menu);
  EXPECT_FALSE(overlay.Contains(10, 10));
  menu.Show(std::vector<uint8_t>{62, 9});
  EXPECT_EQ(overlay.OriginX(), 150);
  EXPECT_EQ(overlay.OriginY(), 25);
  EXPECT_TRUE(overlay.Contains(200, 250));
  EXPECT_FALSE(overlay.Contains(201, 0));
  EXPECT_EQ(overlay.HitIcon(25, 115), menu.HitIcon(25, 115));
  EXPECT_EQ(overlay.MenuId(), 9);
  EXPECT_EQ(overlay.Selected(), menu.Selected());
  EXPECT_EQ(overlay.Title(), menu.Title());
}

}  // namespace
}  // namespace vh
