#include "ui/controls/ttf_text_renderer.h"

#include "gfx/pixel_format.h"

#include <gtest/gtest.h>

#include <algorithm>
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
      // Zero is the background, so a nonzero pixel outside the clip is a stray one; ASSERT stops
      // at the first instead of reporting hundreds.
      ASSERT_TRUE(clip.Contains({x, y})) << x << "," << y;
      ++inside;
      full = full || p == white;
    }
  }
  EXPECT_GT(inside, 10);
  // Blended edge pixels alone would not pass: one pixel must carry the exact text colour.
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

// The ink of every text lies inside the box Measure gives, whatever share of the em the font
// puts above and below the baseline: a list row or label as high as the font cuts nothing.
TEST_F(TtfTextRendererTest, InkStaysInsideTheMeasuredLine) {
  const char* texts[] = {"guest everyone, gjpqy|", "Reconnecting to 127.0.0.2:4000",
                         "\xC7\xD1\xB1\xDB \xB0\xA1\xB6\xF3 \xBB\xE7\xB6\xF7"};
  for (int height = 8; height <= 20; ++height) {
    for (bool bold : {false, true}) {
      const Font font{kDefaultFontFamily, height, bold};
      for (const char* text : texts) {
        SCOPED_TRACE(::testing::Message() << height << (bold ? " bold " : " ") << text);
        const Size size = renderer->Measure(font, text);
        ASSERT_LE(size.height, height);
        constexpr int kW = 400, kH = 60, kTop = 20;
        std::vector<uint16_t> pixels(kW * kH, 0);
        renderer->Draw({pixels.data(), kW, kH, kW}, {0, 0, kW, kH}, 0, kTop, font, text, 0x7FFF);
        int top = kH, bottom = -1;
        for (int y = 0; y < kH; ++y) {
          for (int x = 0; x < kW; ++x) {
            if (pixels[static_cast<size_t>(y * kW + x)] == 0) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
        }
        ASSERT_GE(bottom, 0);
        EXPECT_GE(top, kTop);
        EXPECT_LT(bottom, kTop + size.height);
      }
    }
  }
}

TEST_F(TtfTextRendererTest, EveryFamilyLookUpGivesAFaceWithHangul) {
  // A family that is not installed falls to the nearest face that covers Korean, never to one
  // that would draw the syllables as boxes.
  for (const char* family : {"NoSuchFamilyAnywhere", "monospace", "serif"}) {
    SCOPED_TRACE(family);
    std::unique_ptr<TtfTextRenderer> other = TtfTextRenderer::CreateForFamily(family);
    ASSERT_NE(other, nullptr);
    const Font font{family, 16, false};
    std::vector<uint16_t> pixels(64 * 20, 0);
    other->Draw({pixels.data(), 64, 20, 64}, {0, 0, 64, 20}, 0, 0, font, "\xC7\xD1", 0x7FFF);
    // The syllable's ink is not the missing-glyph box: a box has a full first ink row.
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0x7FFF), 4);
  }
}

TEST(TtfFontFileTest, MissingFileGivesNoRenderer) {
  EXPECT_EQ(TtfTextRenderer::CreateFromFile("/nonexistent/font.ttf"), nullptr);
}

}  // namespace
}  // namespace vh
