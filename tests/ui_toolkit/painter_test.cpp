/*
 * Draws into a small 16-bit buffer and reads pixels back to check how a painter translates
 * coordinates and cuts its output to a clip. The drawing tests build a Painter on view(), paint,
 * then count colours or probe single pixels, while guard pixels to the right and below reveal
 * stray writes. Text takes another path: a recording renderer stands in for real glyphs, so that
 * test looks at the position and clip it was handed.
 */
#include "ui/toolkit/painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh {
namespace {

// A 10 x 8 target inside a larger buffer, so that writes past the view's right edge or
// rows would show up in the guard pixels.
class PainterTest : public ::testing::Test {
 protected:
  static constexpr int kW = 10, kH = 8, kStride = 12;
  static constexpr uint16_t kGuard = 0x1234;

  // The whole buffer starts as guard, then 10 columns of 8 rows become 0. That leaves two guard
  // columns beside each row and a full ninth row: 12 * 9 = 108 pixels, 80 of them visible.
  PainterTest() : buffer_(kStride * (kH + 1), kGuard) {
    for (int y = 0; y < kH; ++y) std::fill_n(buffer_.begin() + y * kStride, kW, uint16_t{0});
  }
  Surface16 view() { return {buffer_.data(), kW, kH, kStride}; }
  uint16_t at(int x, int y) const { return buffer_[y * kStride + x]; }
  // Looks at visible pixels only, so a stray write into the guards does not change the count;
  // GuardsIntact() covers those.
  int Count(uint16_t color) const {
    int n = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) n += at(x, y) == color;
    }
    return n;
  }
  bool GuardsIntact() const {
    for (int y = 0; y <= kH; ++y) {
      for (int x = 0; x < kStride; ++x) {
        // Row kH is guard over its full width, the rows above it only from column 10 on.
        if ((y == kH || x >= kW) && at(x, y) != kGuard) return false;
      }
    }
    return true;
  }

  std::vector<uint16_t> buffer_;
};

TEST_F(PainterTest, FillRectIsClippedToTargetAndClip) {
  Painter p(view());
  p.FillRect({-5, -5, 8, 7}, 7);  // covers (0..2, 0..1)
  EXPECT_EQ(Count(7), 3 * 2);
  p.FillRect({8, 6, 100, 100}, 9);  // covers (8..9, 6..7)
  EXPECT_EQ(Count(9), 2 * 2);
  EXPECT_TRUE(GuardsIntact());

  Painter child = p.Clipped({4, 2, 3, 3});
  // Cut to the child's 3 x 3 area, target (4..6, 2..4): nine pixels, and column 7 stays 0.
  child.FillRect({-10, -10, 100, 100}, 5);
  EXPECT_EQ(Count(5), 9);
  EXPECT_EQ(at(4, 2), 5);
  EXPECT_EQ(at(6, 4), 5);
  EXPECT_EQ(at(7, 4), 0);
}

TEST_F(PainterTest, NestedClipsIntersectAndTranslate) {
  Painter p(view());
  Painter a = p.Clipped({2, 2, 6, 6});    // target 2..7 x 2..7
  // Origin and clip are kept apart: the origin stays at row 1 although a's clip begins at row 2,
  // so b's own row 0 is invisible.
  Painter b = a.Clipped({3, -1, 10, 3});  // origin (5, 1); clip 5..7 x 2..3
  EXPECT_EQ(b.origin(), (Point{5, 1}));
  EXPECT_EQ(b.clip(), (Rect{5, 2, 3, 2}));
  b.FillRect({0, 0, 1, 1}, 3);  // (5,1): outside a's clip
  EXPECT_EQ(Count(3), 0);
  b.HLine(0, 1, 50, 4);  // row 2, columns 5..7
  EXPECT_EQ(Count(4), 3);
  EXPECT_EQ(at(5, 2), 4);
  // Lands at (25, 21) in the target, outside b's clip, so the intersection is empty.
  Painter none = b.Clipped({20, 20, 5, 5});
  EXPECT_TRUE(none.NothingVisible());
  none.FillRect({-100, -100, 1000, 1000}, 6);
  EXPECT_EQ(Count(6), 0);
}

TEST_F(PainterTest, FramesHaveLightAndDarkSides) {
  Painter p(view());
  p.DrawFrame({1, 1, 4, 3}, FrameStyle::kRaised, 1, 2);
  // Top and left light; bottom and right dark, taking the corners they share.
  EXPECT_EQ(at(1, 1), 1);
  EXPECT_EQ(at(3, 1), 1);
  EXPECT_EQ(at(1, 2), 1);
  EXPECT_EQ(at(4, 1), 2);
  EXPECT_EQ(at(1, 3), 2);
  EXPECT_EQ(at(4, 3), 2);
  EXPECT_EQ(at(2, 2), 0);  // inside untouched
  // The outline of a 4 x 3 frame has 2 * 4 + 2 * 3 - 4 = 10 pixels: four light, six dark.
  EXPECT_EQ(Count(1) + Count(2), 10);

  // Sunken swaps the two colours, so the shared corners now turn light.
  p.DrawFrame({1, 1, 4, 3}, FrameStyle::kSunken, 1, 2);
  EXPECT_EQ(at(1, 1), 2);
  EXPECT_EQ(at(4, 3), 1);
  p.DrawFrame({0, 0, 0, 5}, FrameStyle::kRaised, 8, 8);  // empty: nothing
  EXPECT_EQ(Count(8), 0);
}

TEST_F(PainterTest, BlitClipsSourceOnEverySide) {
  std::vector<uint16_t> src(4 * 3);
  // Source pixel (x, y) holds 100 + 4 * y + x, so a value tells where it came from: 105 is (1, 1),
  // 111 is (3, 2).
  for (int i = 0; i < 12; ++i) src[i] = static_cast<uint16_t>(100 + i);
  const ConstSurface16 image{src.data(), 4, 3, 4};
  Painter p(view());
  p.Blit(-1, -1, image);  // source (1..3, 1..2) lands at (0..2, 0..1)
  EXPECT_EQ(at(0, 0), 105);
  EXPECT_EQ(at(2, 1), 111);
  EXPECT_EQ(at(3, 0), 0);
  p.Blit(8, 7, image);  // only (0..1, 0) of the source fits
  EXPECT_EQ(at(8, 7), 100);
  EXPECT_EQ(at(9, 7), 101);
  // Both images just miss the target: this one starts at column 10, the next ends at row -1.
  p.Blit(kW, 0, image);
  p.Blit(0, -3, image);
  EXPECT_TRUE(GuardsIntact());
}

TEST_F(PainterTest, TransparentBlitSkipsZero) {
  const std::vector<uint16_t> src = {0, 7, 7, 0};
  Painter p(view());
  // Colour 3 underneath tells a skipped pixel from one written as 0.
  p.FillRect({0, 0, 4, 1}, 3);
  p.BlitTransparent(0, 0, {src.data(), 4, 1, 4});
  EXPECT_EQ(at(0, 0), 3);
  EXPECT_EQ(at(1, 0), 7);
  EXPECT_EQ(at(2, 0), 7);
  EXPECT_EQ(at(3, 0), 3);
}

// Records what the painter hands to the text renderer.
class RecordingText : public TextRenderer {
 public:
  Size Measure(const Font& font, std::string_view cp949) override {
    return {static_cast<int>(cp949.size()) * 6, font.height};
  }
  void Draw(Surface16, const Rect& clip, int x, int y, const Font&, std::string_view cp949,
            uint16_t) override {
    // Copies the text, because a string_view does not own its bytes.
    calls.push_back({clip, x, y, std::string(cp949)});
  }
  struct Call {
    Rect clip;
    int x, y;
    std::string text;
  };
  std::vector<Call> calls;
};

TEST_F(PainterTest, TextGoesToTheRendererInTargetCoordinates) {
  RecordingText text;
  Painter p(view(), &text);
  Painter child = p.Clipped({3, 2, 4, 4});
  EXPECT_EQ(child.MeasureText(Font{"", 13, false}, "abc"), (Size{18, 13}));
  // (3 + 1, 2 - 1) gives (4, 1), one row above the clip. The position is passed on uncut; the clip
  // alone limits what shows.
  child.DrawText(1, -1, Font{}, "hi", 0x7FFF);
  child.DrawText(0, 0, Font{}, "", 0x7FFF);                      // nothing to draw
  child.Clipped({10, 10, 2, 2}).DrawText(0, 0, Font{}, "x", 1);  // nothing visible
  ASSERT_EQ(text.calls.size(), 1u);
  EXPECT_EQ(text.calls[0].x, 4);
  EXPECT_EQ(text.calls[0].y, 1);
  EXPECT_EQ(text.calls[0].clip, (Rect{3, 2, 4, 4}));

  Painter plain(view());  // no renderer: the null one measures nothing
  EXPECT_EQ(plain.MeasureText(Font{}, "abc"), (Size{0, 0}));
  plain.DrawText(0, 0, Font{}, "abc", 1);
  EXPECT_EQ(Count(1), 0);
}

}  // namespace
}  // namespace vh
