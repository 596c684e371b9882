/*
 * Runs the scrolling story text of the scene from small files put into the fixture, frame by
 * frame. StartScrollText reads the file and resets the counter, and each FinishFrame moves the
 * text up one pixel until the scroll ends by itself. The tests check the counter, the panel and
 * the composed view, where marker tables turn darkened pixels into their table number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/back_screen.h"
#include "scene/scene_fixture.h"

namespace vh {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(ScrollTextTest, AThreeLineFileEndsOnItsSixtyFourthFrame) {
  test::SceneRig rig;
  rig.files.Put("story.txt", Bytes("one\r\ntwo\r\nthree\r\n"));
  ASSERT_TRUE(rig.scene.StartScrollText("story.txt"));
  EXPECT_EQ(rig.scene.ScrollLines(), (std::vector<std::string>{"one", "two", "three"}));
  int frames = 0;
  // The limit of 1000 keeps a scroll that never ends from hanging the test.
  while (rig.scene.ScrollRunning() && frames < 1000) {
    rig.scene.BeginFrame();
    rig.scene.FinishFrame();
    ++frames;
  }
  // Three lines of 16 pixels take 48 frames to pass, and the scroll runs 16 more.
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(rig.scene.ScrollPanel(), nullptr);
}

TEST(ScrollTextTest, MissingFileChangesNothingAndANewFileRestarts) {
  test::SceneRig rig;
  EXPECT_FALSE(rig.scene.StartScrollText("none.txt"));
  EXPECT_FALSE(rig.scene.ScrollRunning());
  rig.files.Put("a.txt", Bytes("a\nb"));
  ASSERT_TRUE(rig.scene.StartScrollText("a.txt"));
  // FinishFrame alone advances the counter; BeginFrame is not needed for it.
  for (int i = 0; i < 5; ++i) rig.scene.FinishFrame();
  EXPECT_EQ(rig.scene.ScrollCounter(), 5);
  EXPECT_FALSE(rig.scene.StartScrollText("none.txt"));  // keeps scrolling the old one
  EXPECT_EQ(rig.scene.ScrollCounter(), 5);
  ASSERT_TRUE(rig.scene.StartScrollText("a.txt"));
  EXPECT_EQ(rig.scene.ScrollCounter(), 0);
  rig.scene.StopScrollText();
  EXPECT_FALSE(rig.scene.ScrollRunning());
}

TEST(ScrollTextTest, AnEmptyFileIsNamedInABoxAndShowsNothing) {
  test::SceneRig rig;
  // Counted after the rig is built, so boxes raised while loading cannot disturb the comparison.
  const size_t boxes = rig.dialogs.boxes().size();
  rig.files.Put("empty.txt", {});
  EXPECT_FALSE(rig.scene.StartScrollText("empty.txt"));
  EXPECT_FALSE(rig.scene.ScrollRunning());
  ASSERT_EQ(rig.dialogs.boxes().size(), boxes + 1);
  EXPECT_EQ(rig.dialogs.boxes().back().text, "empty.txt: the file is empty and cannot be used.");
}

TEST(ScrollTextTest, AmpersandLinesShowOnlyTheirThirdPart) {
  struct Case {
    std::string line, shown;
  };
  // Everything after the second ampersand is shown, further ampersands included. A line with just
  // one shows nothing, and a line with none shows whole.
  const Case cases[] = {
      {"plain", "plain"}, {"a&b&c", "c"}, {"a&b", ""}, {"&&x&y", "x&y"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ScrollLineShown(c.line), c.shown) << c.line;
}

TEST(ScrollTextTest, LinesScrollUpInsideTheWindowOverTheDarkenedView) {
  test::SceneRig rig;
  rig.files.Put("s.txt", Bytes("ab&cd&e\nf&g\nhh"));
  ASSERT_TRUE(rig.scene.StartScrollText("s.txt"));
  auto ground = test::Filled(640, 360, 0x2222);
  const uint16_t ink = RGB555(20, 20, 20);
  auto frame = [&] {
    rig.scene.BeginFrame();
    rig.scene.DrawSprite(0, 0, ground.get(), false, 0);
    rig.scene.FinishFrame();
  };
  frame();
  // First frame: line i sits at panel y = 16 i + 20, view y = 16 i + 45; the lines start at
  // panel x 16, view x 41.
  const TOrv2Image& back = rig.scene.BackBuffer();
  EXPECT_EQ(back.Pixel(41, 45), ink);  // "e"
  EXPECT_EQ(back.Pixel(49, 45), 3);    // only one character: the rest shows table 3
  EXPECT_EQ(back.Pixel(41, 61), 3);    // "f&g" shows nothing
  EXPECT_EQ(back.Pixel(41, 77), ink);  // "hh"
  EXPECT_EQ(back.Pixel(49, 77), ink);
  // The reference to the back buffer stays in use, so the checks below read the newest frame.
  frame();
  frame();
  // Third frame: everything moved up two pixels; the first line's top row is now masked.
  EXPECT_EQ(back.Pixel(41, 43), 3);
  EXPECT_EQ(back.Pixel(41, 75), ink);
  EXPECT_EQ(back.Pixel(24, 100), 0x2222);  // left of the panel
  // The scroll draws in its own grey, but the shared text colour is white once the frame is done.
  EXPECT_EQ(rig.hangul.Color(), RGB555(31, 31, 31));
}

TEST(ScrollTextTest, RowsOutsideTheWindowAreMasked) {
  test::SceneRig rig;
  std::string text;
  // Forty lines make 640 pixels, more than the window's 269 rows, so after 30 frames there is text
  // at both its edges. Rows 19 and 289 are the first ones outside.
  for (int i = 0; i < 40; ++i) text += "W\n";
  rig.files.Put("w.txt", Bytes(text));
  ASSERT_TRUE(rig.scene.StartScrollText("w.txt"));
  for (int frame = 0; frame < 30; ++frame) rig.scene.FinishFrame();
  const TOrv2Image& panel = *rig.scene.ScrollPanel();
  for (int32_t y : {0, 19, 289, 309}) EXPECT_EQ(panel.Pixel(16, y), kPanelKey) << y;
  int inked = 0;
  for (int32_t y = 20; y <= 288; ++y) inked += panel.Pixel(16, y) == RGB555(20, 20, 20);
  EXPECT_GT(inked, 200);
}

}  // namespace
}  // namespace vh
