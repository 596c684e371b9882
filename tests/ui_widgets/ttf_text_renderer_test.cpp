#include "ui/controls/ttf_text_renderer.h"

#include "gfx/pixel_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh {
namespace {

class TtfTextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = TtfTextRenderer::CreateForFamily(kDefaultFontFamily);
    if (!renderer) GTEST_SKIP() << "no TrueType font found";
  }
  std::unique_ptr<TtfTextRenderer> renderer;
};

TEST_F(TtfTextRendererTest, MeasuresLatinAndKoreanText) {
  const Font font{kDefaultFontFamily, 12, false};
  const Size latin = renderer->Measure(font, "AB");
  EXPECT_GT(latin.width, 8);
  EXPECT_GE(latin.height, 12);
  const Size korean = renderer->Measure(font, "\xC7\xD1\xB1\xDB");  // two syllables
  EXPECT_GT(korean.width, latin.width / 2);
  EXPECT_EQ(korean.height, latin.height);
  EXPECT_EQ(renderer->Measure(font, ""), Size{});
  EXPECT_GT(renderer->Measure({kDefaultFontFamily, 24, false}, "AB").width, latin.width);
}

TEST_F(TtfTextRendererTest, DrawsOnlyInsideTheClip) {
  std::vector<uint16_t> pixels(64 * 32, 0);
  const Surface16 view{pixels.data(), 64, 32, 64};
  const Rect clip{4, 4, 20, 10};
  const uint16_t white = RGB555(31, 31, 31);
  renderer->Draw(view, clip, 0, 0, {kDefaultFontFamily, 16, true}, "WW\xC7\xD1WW", white);
  int inside = 0;
  bool full = false;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint16_t p = pixels[static_cast<size_t>(y) * 64 + static_cast<size_t>(x)];
      if (p == 0) continue;
      ASSERT_TRUE(clip.Contains({x, y})) << x << "," << y;
      ++inside;
      full = full || p == white;
    }
  }
  EXPECT_GT(inside, 10);
  EXPECT_TRUE(full);
}

TEST_F(TtfTextRendererTest, BrokenTextAndFarPositionsAreHarmless) {
  std::vector<uint16_t> pixels(16 * 16, 0);
  const Surface16 view{pixels.data(), 16, 16, 16};
  const Font font{kDefaultFontFamily, 12, false};
  renderer->Draw(view, {0, 0, 16, 16}, -100000, 100000, font, "\xC7", 1);  // lone lead byte
  renderer->Draw(view, {0, 0, 40, 40}, 0, 0, font, "\xFF\x80\x01", 1);     // clip beyond target
  EXPECT_GE(renderer->Measure(font, "\xC7").width, 0);
}

TEST(TtfFontFileTest, MissingFileGivesNoRenderer) {
  EXPECT_EQ(TtfTextRenderer::CreateFromFile("/nonexistent/font.ttf"), nullptr);
}

}  // namespace
}  // namespace vh
