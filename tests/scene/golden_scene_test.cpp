// Composes a busy view from the fixtures and compares it with the stored picture. Run with
// VH_UPDATE_GOLDEN=1 to rewrite the picture after an intended change.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/fake/fake_clock.h"
#include "scene/back_screen.h"
#include "scene/golden_image.h"
#include "scene/menu_class.h"
#include "scene/menu_message.h"
#include "scene/scene_fixture.h"

namespace vh {
namespace {

using test::Filled;

// A body: a filled oval-ish block with a transparent surround, anchored at its feet.
std::unique_ptr<TOrv2Image> Body(uint16_t color) {
  auto body = std::make_unique<TOrv2Image>(20, 32, -10, -30);
  // The test keeps pixels of an ellipse round (10, 16), ten wide and twenty high each way, so the
  // image cuts it flat at top and bottom. Row 16 gets x 1..19, row 0 only x 5..15.
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 20; ++x)
      if ((x - 10) * (x - 10) * 4 + (y - 16) * (y - 16) < 400) body->SetPixel(x, y, color);
  return body;
}

void ComposeBusyView(test::SceneRig& rig, TMenuClass& menu) {
  TBackScreen& scene = rig.scene;
  auto grass = Filled(32, 24, RGB555(4, 18, 6));
  auto stone = Filled(32, 24, RGB555(16, 16, 15));
  stone->FillRect(0, 0, 32, 1, RGB555(10, 10, 10));
  auto shadow = Filled(16, 6, kPanelKey, -8, -3);
  auto glow = Filled(24, 24, RGB555(30, 26, 8), -12, -12);
  TOrv2Image bubble(200, 200);
  scene.ComposeBubble(&bubble, "hello \xB0\xA1\xB0\xA2 world of many words here");
  // The size is read after ComposeBubble, so the offsets fit the image it leaves: the draw point
  // becomes the middle of the bubble's bottom edge.
  bubble.OffsetX = -bubble.Width() / 2;
  bubble.OffsetY = -bubble.Height();

  scene.SetViewCenter(400, 204);
  scene.SetDarkness(5);
  scene.BeginFrame();
  // The view is 640 x 360 round (400, 204), so the first tile lands exactly in its top left
  // corner. The 800 x 408 pixels of ground run past the right and bottom edges, which brings
  // clipping into the picture.
  for (int32_t y = 0; y < 17; ++y)
    for (int32_t x = 0; x < 25; ++x)
      scene.DrawSprite(32 * x + 80, 24 * y + 24, (x + y) % 3 == 0 ? stone.get() : grass.get(),
                       false, 0);
  for (int i = 0; i < 6; ++i) {
    // Body 4 stands at (480, 180) and body 5 at (550, 210); only the even ones carry a light.
    const int32_t x = 200 + 70 * i, y = 150 + 30 * (i % 3);
    auto body = Body(static_cast<uint16_t>(RGB555(8 + 3 * i, 6, 20 - 2 * i)));
    scene.DrawShadowed(x, y, shadow.get());
    scene.DrawSprite(x, y, body.get(), true, i % 2 == 0 ? 1 : 0);
    // The black copy goes first, one pixel right and down, so the white name drawn over it keeps a
    // shadow.
    rig.hangul.SetColor(0);
    scene.DrawText(x - 11, y - 47, "Ann");
    rig.hangul.SetColor(0x7FFF);
    scene.DrawText(x - 12, y - 48, "Ann");
  }
  scene.DrawBlended(620, 300, glow.get(), 30, 2);
  scene.DrawBubble(270, 120, &bubble);
  scene.FinishFrame();
  (void)menu;
}

TEST(GoldenSceneTest, BusyViewMatchesTheStoredPicture) {
  test::SceneRig rig(/*shade=*/true);
  FakeClock clock(500);
  TMenuClass menu(clock, rig.hangul);
  TOrv2ImageLib items;
  items.Add(Filled(16, 16, RGB555(31, 0, 0)));
  items.Add(Filled(24, 12, RGB555(0, 31, 0)));
  menu.SetItemLibrary(&items);
  rig.scene.SetMenu(&menu);
  test::MenuMessage message;
  message.IconCount = 6;
  message.Icons = {0, 1, 0, 1, 5, 1};
  menu.Show(message.Record());
  menu.Hover(65, 75);
  ComposeBusyView(rig, menu);

  const test::Picture actual = test::PictureOf(rig.scene.BackBuffer());
  const test::GoldenCheck check =
      test::CheckGolden(actual, test::GoldenPath("busy_view.vhg"), "busy_view");
  if (check.outcome == test::GoldenCheck::Outcome::kRewritten) GTEST_SKIP() << check.message;
  EXPECT_EQ(check.outcome, test::GoldenCheck::Outcome::kMatches) << check.message;
}

}  // namespace
}  // namespace vh
