/*
 * Checks how a text becomes a bubble picture. BreakBubbleText cuts the text into lines;
 * ComposeBubble takes its size from the lines, builds the frame and tail from small pieces and
 * writes the text inside. The breaker is tested alone, the composer through a SceneRig whose
 * pieces and font leave pixels that are easy to recognise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/back_screen.h"
#include "scene/bubble_text.h"
#include "scene/scene_fixture.h"

namespace vh {
namespace {

TEST(BubbleTextTest, BreaksWordsIntoLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A finished word is followed by a space, but a piece cut at 20 bytes is not. In the third case
  // "one two " has 8 bytes, so "three" still joins; the line then has 14, and "four" starts a new
  // one.
  const Case cases[] = {
      {"hi", {"hi "}},
      {std::string(30, 'x'), {std::string(20, 'x'), std::string(10, 'x') + " "}},
      // Words join while the line is at most 10 bytes.
      {"one two three four", {"one two three ", "four "}},
      {"abcdefghijk z", {"abcdefghijk ", "z "}},
      // The 20th byte starts a two-byte character: the cut keeps the whole character.
      {std::string(19, 'a') + "\xB0\xA1" + "bc", {std::string(19, 'a') + "\xB0\xA1", "bc "}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakBubbleText(c.text), c.lines) << c.text;
}

TEST(BubbleTextTest, NeverMoreThanElevenLines) {
  std::string text;
  // Each word with its space is longer than 10 bytes, so it fills a line alone. The 30 words would
  // need 30 lines, and those after the eleventh are dropped.
  for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + "xxxxxxx ";
  const std::vector<std::string> lines = BreakBubbleText(text);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[10], "word10xxxxxxx ");
}

TEST(ComposeBubbleTest, BubbleSizeFollowsTheLines) {
  struct Case {
    std::string text;
    int32_t w, h;
  };
  // Width is 8 per byte of the longest line plus 24, height 16 per line plus 24: "hi " gives 3 * 8
  // + 24 = 48 by 40, and 11 lines give 200.
  const Case cases[] = {
      {"hi", 48, 40},
      {std::string(30, 'x'), 184, 56},
      {std::string(400, 'x'), 184, 200},  // 11 lines, the rest dropped
  };
  test::SceneRig rig;
  for (const Case& c : cases) {
    // Composing changes the image's size, so each case starts with a new one that is large enough
    // for the biggest bubble.
    TOrv2Image image(200, 200);
    ASSERT_TRUE(rig.scene.ComposeBubble(&image, c.text));
    EXPECT_EQ(image.Width(), c.w) << c.text;
    EXPECT_EQ(image.Height(), c.h) << c.text;
  }
  EXPECT_FALSE(rig.scene.ComposeBubble(nullptr, "hi"));
  // "hello " needs 6 * 8 + 24 = 72 columns.
  TOrv2Image small(40, 40);  // cannot hold the bubble: left alone
  EXPECT_FALSE(rig.scene.ComposeBubble(&small, "hello"));
  EXPECT_EQ(small.Width(), 40);
}

TEST(ComposeBubbleTest, FramePiecesTailAndWhiteText) {
  test::SceneRig rig;
  TOrv2Image image(200, 200);
  ASSERT_TRUE(rig.scene.ComposeBubble(&image, "hi there"));  // "hi there " : 96 x 40
  ASSERT_EQ(image.Width(), 96);
  // The rig's pieces are filled with 0x0100 plus their index, so a pixel tells which piece covers
  // it.
  auto piece = [](int index) { return static_cast<uint16_t>(0x0100 + index); };
  EXPECT_EQ(image.Pixel(0, 0), piece(11));
  EXPECT_EQ(image.Pixel(95, 0), piece(13));
  EXPECT_EQ(image.Pixel(0, 39), piece(17));
  EXPECT_EQ(image.Pixel(95, 39), piece(19));
  EXPECT_EQ(image.Pixel(30, 0), piece(12));
  EXPECT_EQ(image.Pixel(30, 38), piece(18));  // no tail under x = 30
  EXPECT_EQ(image.Pixel(0, 20), piece(14));
  EXPECT_EQ(image.Pixel(95, 20), piece(16));
  // The tail is centred under the 96 wide bubble: it covers columns 44 to 51, and at 52 the bottom
  // edge is back.
  EXPECT_EQ(image.Pixel(44, 38), piece(20));  // tail: 8 wide at 48 - 4
  EXPECT_EQ(image.Pixel(51, 38), piece(20));
  EXPECT_EQ(image.Pixel(52, 38), piece(18));
  EXPECT_EQ(image.Pixel(12, 12), 0xFFFF);  // 'h' at (12, 12)
  EXPECT_EQ(image.Pixel(13, 13), kBubbleKey);
  // The text colour is set on the shared THangul and stays white after the call.
  EXPECT_EQ(rig.hangul.Color(), 0xFFFFu);
}

}  // namespace
}  // namespace vh
