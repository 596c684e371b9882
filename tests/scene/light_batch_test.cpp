// The scene keeps light stamps and applies them together when the darkness map is read; the
// frames it composes must be those of stamping each light at once (ApplyLights after every
// draw does that) and the darkness map that of DrawMin stamp by stamp.
#include "scene/light_batch.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "busy_frame_fixture.h"
#include "scene/back_screen.h"
#include "scene/scene_fixture.h"

namespace vh {
namespace {

using test::Filled;
using test::SceneRig;

void ExpectSameBytes(const TOrvImage& a, const TOrvImage& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "at " << x << ", " << y;
}

void ExpectSamePixels(const TOrv2Image& a, const TOrv2Image& b) {
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "at " << x << ", " << y;
}

struct Draw {
  int32_t x, y;
  bool blended;
  int32_t light_class;  // 0..4
  bool image;
};

// Random draws around a view centred on (cx, cy), some far outside it.
std::vector<Draw> RandomDraws(std::mt19937& rng, int count, int32_t cx, int32_t cy) {
  std::vector<Draw> draws;
  for (int i = 0; i < count; ++i) {
    const bool far = rng() % 10 == 0;
    const int32_t spread_x = far ? 4000 : 900, spread_y = far ? 3000 : 600;
    draws.push_back({cx + static_cast<int32_t>(rng() % spread_x) - spread_x / 2,
                     cy + static_cast<int32_t>(rng() % spread_y) - spread_y / 2, rng() % 3 == 0,
                     static_cast<int32_t>(rng() % 5), rng() % 4 != 0});
  }
  return draws;
}

// One frame of draws; with at_once the lights are applied after every draw.
void Compose(TBackScreen& scene, const std::vector<Draw>& draws, const TOrv2Image& image,
             bool at_once) {
  scene.BeginFrame();
  for (const Draw& d : draws) {
    const TOrv2Image* picture = d.image ? &image : nullptr;
    if (d.blended)
      scene.DrawBlended(d.x, d.y, picture, 60, d.light_class);
    else
      scene.DrawSprite(d.x, d.y, picture, true, d.light_class);
    if (at_once) scene.ApplyLights();
  }
}

TEST(LightBatchTest, RandomFramesEqualStampingEachLightAtOnce) {
  std::mt19937 rng(21);
  auto image = Filled(30, 40, RGB555(20, 25, 30), -15, -35);
  const int32_t levels[] = {1, 3, 7, 8, 14, 20, -2};
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    SceneRig kept(true), at_once(true);
    const int32_t cx = static_cast<int32_t>(rng() % 2000), cy = static_cast<int32_t>(rng() % 1500);
    for (SceneRig* rig : {&kept, &at_once}) {
      rig->scene.SetViewCenter(cx, cy);
      rig->scene.SetDarkness(levels[round % 7]);
    }
    // Far more stamps than the batch holds in some rounds.
    const int count = round % 4 == 3 ? 2600 : static_cast<int>(rng() % 300);
    const std::vector<Draw> draws = RandomDraws(rng, count, cx, cy);
    Compose(kept.scene, draws, *image, false);
    Compose(at_once.scene, draws, *image, true);
    // The darkness map against DrawMin of each stamp in turn at its view position.
    TOrvImage want(640, 360);
    want.Clear(7);
    for (const Draw& d : draws) {
      const TOrvImage* grid = d.light_class >= 1 && d.light_class <= 3
                                  ? at_once.scene.LightGrid(d.light_class)
                                  : nullptr;
      if (grid == nullptr) continue;
      want.DrawMin(grid, d.x + 320 - cx + grid->OffsetX, d.y + 180 - cy + grid->OffsetY);
    }
    ExpectSameBytes(kept.scene.DarknessMap(), want);
    kept.scene.FinishFrame();
    at_once.scene.FinishFrame();
    ExpectSamePixels(kept.scene.BackBuffer(), at_once.scene.BackBuffer());
  }
}

// The reference busy frame with its lights kept and applied at once, to the pixel.
TEST(LightBatchTest, BusyFrameEqualsStampingEachLightAtOnce) {
  const bench::BusyFrameData data;
  bench::BusyScene kept(data), at_once(data);
  for (int frame = 0; frame < 2; ++frame) {
    kept.Frame();
    at_once.scene.BeginFrame();
    for (const bench::Placement& p : data.ground)
      at_once.scene.DrawSprite(p.x, p.y, data.tiles[p.image].get(), false, 0);
    for (int i = 0; i < bench::kBodies; ++i) {
      const bench::Placement& p = data.placed[i];
      const TOrv2Image* body = data.bodies[p.image].get();
      if (i < bench::kBlendedBodies)
        at_once.scene.DrawBlended(p.x, p.y, body, 50, p.light_class);
      else
        at_once.scene.DrawSprite(p.x, p.y, body, true, p.light_class);
      at_once.scene.ApplyLights();
    }
    for (int i = 0; i < bench::kBubbles; ++i)
      at_once.scene.DrawBubble(data.bubbles[i].x, data.bubbles[i].y, &at_once.bubble_images[i]);
    at_once.scene.FinishFrame();
    at_once.scene.Present(at_once.screen);
    ASSERT_EQ(kept.screen, at_once.screen) << "frame " << frame;
    ExpectSameBytes(kept.scene.DarknessMap(), at_once.scene.DarknessMap());
  }
}

// Lights kept while the level was not 0 stay in the map when the level drops to 0 before the
// next frame (which then neither resets nor stamps it); a stamp changed through LightGrid
// leaves the lights kept before the change as they were.
TEST(LightBatchTest, KeptLightsSurviveALevelDropAndAStampChange) {
  SceneRig rig;
  rig.scene.SetDarkness(5);
  rig.scene.BeginFrame();
  rig.scene.DrawSprite(320, 180, nullptr, false, 1);
  TOrvImage& grid = *rig.scene.LightGrid(1);  // applies the kept light first
  std::fill(grid.Bits(), grid.Bits() + grid.Width() * grid.Height(), uint8_t{7});
  rig.scene.DrawSprite(100, 100, nullptr, false, 1);  // the changed stamp lowers nothing
  rig.scene.SetDarkness(0);
  rig.scene.BeginFrame();
  const TOrvImage& map = rig.scene.DarknessMap();
  EXPECT_EQ(map.Pixel(320, 180), 0);  // centre of the radial stamp
  EXPECT_EQ(map.Pixel(100, 100), 7);
  EXPECT_EQ(map.Pixel(0, 0), 7);
}

TEST(LightBatchTest, StampsMissingTheMapAreNotKept) {
  TOrvImage map(64, 32), stamp(16, 16);
  LightBatch batch(map);
  batch.Add(&stamp, -16, 0);
  batch.Add(&stamp, 64, 0);
  batch.Add(&stamp, 0, -16);
  batch.Add(&stamp, 0, 32);
  batch.Add(nullptr, 0, 0);
  EXPECT_EQ(batch.Pending(), 0u);
  batch.Add(&stamp, -15, -15);
  EXPECT_EQ(batch.Pending(), 1u);
}

}  // namespace
}  // namespace vh
