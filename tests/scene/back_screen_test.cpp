#include "scene/back_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/byte_writer.h"
#include "gfx/dark_tables.h"
#include "scene/scene_fixture.h"

namespace vh {
namespace {

using test::Filled;
using test::SceneRig;

// Counting over the whole image lets a test show that nothing was drawn in a wrong place, which
// reading single pixels cannot do.
int CountPixels(const TOrv2Image& image, uint16_t value) {
  int n = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) n += image.Pixel(x, y) == value;
  return n;
}

TEST(BackScreenTest, WorldPointsAreShownRelativeToTheViewCentre) {
  struct Case {
    int32_t cx, cy, x, y, ox, oy;
    int32_t view_x, view_y;  // expected top-left; drawn nowhere when view_x < -100
  };
  // The view is 640 x 360, so its top-left is the centre less (320, 180). In the last row that is
  // (80, 20), and the sprite lands at 500 - 3 - 80 = 417 and 300 - 5 - 20 = 275.
  const Case cases[] = {
      {320, 180, 0, 0, 0, 0, 0, 0},
      {1000, 500, 0, 0, 0, 0, -999, 0},  // lands at (-680, -320): nothing shows
      {400, 200, 500, 300, -3, -5, 417, 275},
  };
  for (const Case& c : cases) {
    SceneRig rig;
    rig.scene.SetViewCenter(c.cx, c.cy);
    rig.scene.BeginFrame();
    auto image = Filled(4, 4, 0x1234, c.ox, c.oy);
    rig.scene.DrawSprite(c.x, c.y, image.get(), false, 0);
    const TOrv2Image& back = rig.scene.BackBuffer();
    if (c.view_x < -100) {
      EXPECT_EQ(CountPixels(back, 0x1234), 0);
      continue;
    }
    // 16 pixels mean that the whole 4 x 4 sprite is visible; the two opposite corners then fix its
    // position.
    EXPECT_EQ(CountPixels(back, 0x1234), 16);
    EXPECT_EQ(back.Pixel(c.view_x, c.view_y), 0x1234);
    EXPECT_EQ(back.Pixel(c.view_x + 3, c.view_y + 3), 0x1234);
  }
}

// Light stamp 1 with value L in the column band 20 * L .. 20 * L + 19, placed at view (0, 0).
void BandedStamp(TBackScreen& scene) {
  // LightGrid gives access to the scene's own stamp, so the bands written here are used by later
  // draws.
  TOrvImage& grid = *scene.LightGrid(1);
  for (int32_t y = 0; y < grid.Height(); ++y)
    for (int32_t x = 0; x < grid.Width(); ++x)
      grid.Bits()[y * grid.Width() + x] = static_cast<uint8_t>(x / 20);
}

TEST(BackScreenTest, DarknessLevelPicksTheTablePerLightValue) {
  struct Case {
    int32_t level;
    // Indexed by light value, 0 for the brightest and 7 for the darkest. The expected pixel is the
    // number of the table that was applied.
    std::array<uint16_t, 8> table_by_light;  // 0: the pixel stays
  };
  // Up to level 14 the table is light + level - 7, held within 0..7: level 8 with light 3 gives
  // table 4, and level 1 reaches table 1 only at light 7. Level 20 is expected to give the same
  // result as level 7.
  const Case cases[] = {
      {1, {0, 0, 0, 0, 0, 0, 0, 1}},  {7, {0, 1, 2, 3, 4, 5, 6, 7}},  {8, {1, 2, 3, 4, 5, 6, 7, 7}},
      {14, {7, 7, 7, 7, 7, 7, 7, 7}}, {20, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SceneRig rig;
    BandedStamp(rig.scene);
    // Must come before BeginFrame, which resets the darkness map only when there is darkness.
    rig.scene.SetDarkness(c.level);
    rig.scene.BeginFrame();
    // A stamp is centred on the drawn point, with its centre at column and row 80. Drawing at (80,
    // 80) therefore puts stamp column x at view column x, and the probes at 20 * light + 10 hit
    // the middle of the bands.
    rig.scene.DrawSprite(80, 80, nullptr, false, 1);  // no image: the light is still stamped
    rig.scene.FinishFrame();
    const TOrv2Image& back = rig.scene.BackBuffer();
    for (int light = 0; light < 8; ++light)
      EXPECT_EQ(back.Pixel(20 * light + 10, 100), c.table_by_light[light]) << light;
    EXPECT_EQ(back.Pixel(300, 300), c.table_by_light[7]);  // unlit: the map's 7
  }
}

// Lower values are brighter, so merging two stamps keeps the minimum.
TEST(BackScreenTest, OverlappingStampsKeepTheBrighterValue) {
  SceneRig rig;
  rig.scene.SetDarkness(5);
  rig.scene.BeginFrame();
  rig.scene.DrawSprite(200, 180, nullptr, true, 1);
  rig.scene.DrawSprite(260, 180, nullptr, true, 1);
  rig.scene.DrawSprite(0, 0, nullptr, true, 4);  // not a light class: nothing
  const TOrvImage& map = rig.scene.DarknessMap();
  const TOrvImage& stamp = *rig.scene.LightGrid(1);
  for (int32_t x = 180; x <= 280; x += 10) {
    // Converts a map column to a column of the stamp, whose centre is 80: map column 230 is column
    // 110 of the first stamp and column 50 of the second.
    const uint8_t a = stamp.Pixel(x - 200 + 80, 80);
    const uint8_t b = stamp.Pixel(x - 260 + 80, 80);
    EXPECT_EQ(map.Pixel(x, 180), std::min(a, b)) << x;
  }
  EXPECT_EQ(map.Pixel(200, 180), 0);
  // No stamp reaches this point, so it keeps the 7 set by the reset.
  EXPECT_EQ(map.Pixel(600, 20), 7);
  EXPECT_EQ(map.Pixel(0, 0), 7);
}

TEST(BackScreenTest, WithoutDarknessTheMapIsNeitherResetNorStamped) {
  SceneRig rig;
  rig.scene.BeginFrame();
  rig.scene.DrawSprite(320, 180, nullptr, true, 2);
  EXPECT_EQ(rig.scene.DarknessMap().Pixel(320, 180), 0);
  auto image = Filled(8, 8, 0x1111);
  rig.scene.DrawSprite(320, 180, image.get(), false, 2);
  rig.scene.FinishFrame();
  // The sprite has light class 2, yet its colour comes through FinishFrame unchanged, because no
  // shading takes place without darkness.
  EXPECT_EQ(rig.scene.BackBuffer().Pixel(320, 180), 0x1111);
}

TEST(BackScreenTest, KeyedDrawsShadeTheViewThroughTheirTables) {
  SceneRig rig;
  rig.scene.BeginFrame();
  auto ground = Filled(640, 360, 0x2222);
  rig.scene.DrawSprite(0, 0, ground.get(), false, 0);
  // The row holds the three kinds of pixel: a key pixel shades what is behind it, an ordinary
  // colour is copied, and 0 leaves the view as it was.
  auto shadow = Filled(4, 1, kPanelKey);
  shadow->SetPixel(1, 0, 0x3333);
  shadow->SetPixel(2, 0, 0);
  // The bubble has another key and another table: its key pixels turn the same ground into 2,
  // where the panel key gives 3.
  auto bubble = Filled(4, 1, kBubbleKey);
  rig.scene.DrawShadowed(0, 10, shadow.get());
  rig.scene.DrawBubble(0, 20, bubble.get());
  const TOrv2Image& back = rig.scene.BackBuffer();
  EXPECT_EQ(back.Pixel(0, 10), 3);
  EXPECT_EQ(back.Pixel(1, 10), 0x3333);
  EXPECT_EQ(back.Pixel(2, 10), 0x2222);
  EXPECT_EQ(back.Pixel(0, 20), 2);
  rig.scene.DrawBlended(0, 0, nullptr, 50, 0);  // absent images draw nothing
  rig.scene.DrawShadowed(0, 0, nullptr);
  EXPECT_EQ(back.Pixel(0, 0), 0x2222);
}

TEST(BackScreenTest, TextIsPlacedInWorldPixelsWithoutOffsets) {
  SceneRig rig;
  rig.scene.SetViewCenter(420, 280);
  rig.scene.BeginFrame();
  rig.hangul.SetColor(0x4444);
  rig.scene.DrawText(150, 150, "ab");
  EXPECT_EQ(rig.scene.BackBuffer().Pixel(50, 50), 0x4444);
  EXPECT_EQ(rig.scene.BackBuffer().Pixel(58, 50), 0x4444);
  EXPECT_EQ(CountPixels(rig.scene.BackBuffer(), 0x4444), 2);
  // World objects set the colour through their canvas; it is the font's colour.
  WorldCanvas& canvas = rig.scene;
  canvas.SetTextColor(0x5555);
  canvas.DrawText(150, 160, "a");
  EXPECT_EQ(rig.scene.BackBuffer().Pixel(50, 60), 0x5555);
}

// Several probes lie where decorations overlap, so a change in drawing order shows up as another
// colour. The probe at (320, 180) shows that the middle of the view is left alone.
TEST(BackScreenTest, DecorationsGoOnTopInTheirOrder) {
  SceneRig rig;
  rig.scene.BeginFrame();
  rig.scene.FinishFrame();
  const TOrv2Image& back = rig.scene.BackBuffer();
  EXPECT_EQ(back.Pixel(0, 2), RGB555(31, 28, 0));     // corner 14 over bars 13 and 12
  EXPECT_EQ(back.Pixel(6, 6), RGB555(10, 10, 12));    // corner's hole shows the side bar 12
  EXPECT_EQ(back.Pixel(20, 2), RGB555(12, 12, 14));   // top bar 13
  EXPECT_EQ(back.Pixel(4, 100), RGB555(10, 10, 12));  // left bar
  EXPECT_EQ(back.Pixel(635, 100), RGB555(10, 10, 12));
  EXPECT_EQ(back.Pixel(639, 15), RGB555(31, 28, 0));  // corner 15 at the right edge
  EXPECT_EQ(back.Pixel(320, 180), 0);
}

TEST(BackScreenTest, PresentFillsTheTopOfTheScreen) {
  SceneRig rig;
  // FinishFrame is left out on purpose: its decorations would cover the probed pixel at (0, 0).
  rig.scene.BeginFrame();
  auto ground = Filled(640, 360, 0x0ABC);
  rig.scene.DrawSprite(0, 0, ground.get(), false, 0);
  // The screen has 480 rows and the view 360, so index 359 * 640 + 639 is the last pixel copied
  // and 360 * 640 the first one that must keep its old value.
  std::vector<uint16_t> screen(640 * 480, 0x7777);
  rig.scene.Present(screen);
  EXPECT_EQ(screen[0], 0x0ABC);
  EXPECT_EQ(screen[359 * 640 + 639], 0x0ABC);
  EXPECT_EQ(screen[360 * 640], 0x7777);
  std::vector<uint16_t> small(100, 0x7777);
  rig.scene.Present(small);  // too small for a screen: untouched
  EXPECT_EQ(small[0], 0x7777);
}

TEST(LightTableTest, SizesThatDoNotMatchTheStampReadAtMostTheStamp) {
  struct Case {
    // The two sizes written at the start of the file. They are compared with the stamp's 16 x 8,
    // while the number of values that follow is chosen separately.
    uint16_t a, b;
    size_t values;  // in the file after the sizes
    LightTableFit fit;
    size_t filled;  // stamp bytes taken from the file
  };
  // kShort means that the sizes agree but the data ends early: 16 x 8 asks for 128 values and the
  // file has 50. Wrong sizes give kMismatch, and the values present are still used, up to the
  // stamp's 128.
  const Case cases[] = {
      {16, 8, 128, LightTableFit::kExact, 128},
      {100, 100, 10000, LightTableFit::kMismatch, 128},  // larger: only the stamp's size
      {4, 4, 16, LightTableFit::kMismatch, 16},          // smaller: the rest stays lit
      {16, 8, 50, LightTableFit::kShort, 50},
      {0, 0, 0, LightTableFit::kMismatch, 0},
  };
  for (const Case& c : cases) {
    ByteWriter out;
    out.U16(c.a);
    out.U16(c.b);
    for (size_t i = 0; i < c.values; ++i) out.U8(5);
    TOrvImage stamp(16, 8);
    EXPECT_EQ(ParseLightTable(out.bytes(), stamp), c.fit);
    size_t filled = 0;
    // The file holds only fives, so counting them tells how many stamp bytes were taken from it.
    for (int i = 0; i < 128; ++i) filled += stamp.Bits()[i] == 5;
    EXPECT_EQ(filled, c.filled);
  }
  TOrvImage tiny(4, 4);
  // A single byte cannot even hold the two sizes.
  EXPECT_EQ(ParseLightTable(std::vector<uint8_t>{1}, tiny), LightTableFit::kMismatch);
}

TEST(LightTableTest, MissingStampFileShowsItsNameAndStaysLit) {
  MemoryFileSource files = test::SceneFiles();
  files.Remove("Grid2.Tbl");
  files.Remove("ect.atz");
  RecordingDialogs dialogs;
  DarkTables tables;
  THangul hangul;
  // Built by hand and not through SceneRig, because the files have to be removed before Create
  // reads them.
  TBackScreen scene(hangul, tables);
  scene.Create(files, dialogs);
  ASSERT_EQ(dialogs.boxes().size(), 2u);
  EXPECT_EQ(dialogs.boxes()[0].text, "ect.atz\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.");
  EXPECT_EQ(dialogs.boxes()[1].text, "Grid2.Tbl file can't be found.");
  EXPECT_EQ(dialogs.boxes()[1].caption, "Varnholt");
  // A stamp without its file is 0 everywhere it is probed, the brightest value, while stamp 1 was
  // loaded normally and has a dark corner of 7.
  EXPECT_EQ(scene.LightGrid(2)->Pixel(0, 0), 0);
  EXPECT_EQ(scene.LightGrid(1)->Pixel(0, 0), 7);
  scene.BeginFrame();
  scene.FinishFrame();  // without decorations nothing is drawn
  EXPECT_EQ(CountPixels(scene.BackBuffer(), 0), 640 * 360);
}

}  // namespace
}  // namespace vh
