#include "gfx/orv2_image.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "gfx/draw_to_surface.h"
#include "gfx/orv_image.h"
#include "pixel_format_guard.h"

namespace vh {
namespace {

// An image of the given size whose pixel (x, y) is base + y * 100 + x.
std::unique_ptr<TOrv2Image> Numbered(int32_t w, int32_t h, uint16_t base = 1) {
  auto image = std::make_unique<TOrv2Image>(w, h);
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x)
      image->SetPixel(x, y, static_cast<uint16_t>(base + y * 100 + x));
  return image;
}

int CountNonZero(const TOrv2Image& image) {
  int n = 0;
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) n += image.Pixel(x, y) != 0;
  return n;
}

TEST(TOrv2Image, CreateRoundsWidthUpToFour) {
  struct Case {
    int32_t requested, width;
  };
  for (Case c : {Case{13, 16}, Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{32, 32}, Case{-3, 0}}) {
    TOrv2Image image(c.requested, 5, 7, -2);
    EXPECT_EQ(image.Width(), c.width) << c.requested;
    EXPECT_EQ(image.Height(), 5);
    EXPECT_EQ(image.OffsetX, 7);
    EXPECT_EQ(image.OffsetY, -2);
    EXPECT_EQ(image.TransparentColor(), 0u);
    EXPECT_EQ(CountNonZero(image), 0);
  }
}

TEST(TOrv2Image, LayoutFollowsSettingAtCreation) {
  PixelFormatGuard guard(false);
  TOrv2Image image565(4, 1);
  SetPixelFormat555(true);
  TOrv2Image image555(4, 1);
  EXPECT_FALSE(image565.Is555());
  EXPECT_TRUE(image555.Is555());
  EXPECT_EQ(image565.PackColor(1, 2, 3), RGB565(1, 2, 3));
  EXPECT_EQ(image555.UnpackColor(RGB555(4, 5, 6)), (Rgb5{4, 5, 6}));
}

TEST(TOrv2Image, SetSizeReusesBufferOnlyWhenItFits) {
  TOrv2Image image(16, 10);
  EXPECT_TRUE(image.SetSize(8, 20));
  EXPECT_EQ(image.Width(), 8);
  EXPECT_EQ(image.Height(), 20);
  EXPECT_FALSE(image.SetSize(17, 10));
  EXPECT_FALSE(image.SetSize(-1, 2));
  EXPECT_EQ(image.Width(), 8);
}

TEST(TOrv2Image, ClearAndFillRectClip) {
  TOrv2Image image(8, 4);
  image.Clear(5);
  EXPECT_EQ(image.Pixel(7, 3), 5);
  image.FillRect(-2, -2, 2, 1, 9);  // only (0..1, 0) lies inside
  EXPECT_EQ(image.Pixel(0, 0), 9);
  EXPECT_EQ(image.Pixel(1, 0), 9);
  EXPECT_EQ(image.Pixel(2, 0), 5);
  EXPECT_EQ(image.Pixel(0, 1), 5);
  image.FillRect(7, 3, 100, 100, 3);  // one pixel in the last corner
  EXPECT_EQ(image.Pixel(7, 3), 3);
  image.FillRect(3, 3, 3, 4, 1);  // empty (Right exclusive)
  EXPECT_EQ(image.Pixel(3, 3), 5);
}

TEST(TOrv2Image, LinesStopOneShortOfTheEdge) {
  TOrv2Image image(8, 6);
  image.HLine(0, 0, image.Width(), 1);  // would reach the last column: nothing
  EXPECT_EQ(CountNonZero(image), 0);
  image.HLine(0, 0, image.Width() - 1, 1);
  EXPECT_EQ(CountNonZero(image), 7);
  EXPECT_EQ(image.Pixel(7, 0), 0);
  image.HLine(-1, 1, 2, 1);  // x < 0
  image.HLine(0, 6, 2, 1);   // y = Height
  EXPECT_EQ(CountNonZero(image), 7);

  image.Clear(0);
  image.VLine(0, 0, image.Height(), 2);
  EXPECT_EQ(CountNonZero(image), 0);
  image.VLine(7, 0, image.Height() - 1, 2);
  EXPECT_EQ(CountNonZero(image), 5);
  EXPECT_EQ(image.Pixel(7, 5), 0);
  image.VLine(8, 0, 1, 2);  // x = Width
  EXPECT_EQ(CountNonZero(image), 5);
}

// Placements relative to an 8 x 6 target of a 4 x 3 source: how many target pixels change.
TEST(TOrv2Image, DrawClipsToTarget) {
  struct Case {
    int32_t x, y;
    int changed;
  };
  const Case cases[] = {
      {0, 0, 12},          {2, 1, 12},
      {-3, 0, 3},          {7, 0, 3},
      {0, 5, 4},           {7, 5, 1},
      {-4, 0, 0},          {8, 0, 0},
      {0, 6, 0},           {0, -3, 0},
      {-3, -2, 1},         {100, 100, 0},
      {-2000000000, 0, 0}, {2000000000, 2000000000, 0},
  };
  auto src = Numbered(4, 3);
  for (const Case& c : cases) {
    for (bool transparent : {false, true}) {
      TOrv2Image target(8, 6);
      target.Draw(src.get(), c.x, c.y, transparent);
      EXPECT_EQ(CountNonZero(target), c.changed) << c.x << "," << c.y;
      // Each drawn pixel is the source pixel (tx - x, ty - y).
      for (int32_t ty = 0; ty < 6; ++ty)
        for (int32_t tx = 0; tx < 8; ++tx)
          if (target.Pixel(tx, ty) != 0) {
            EXPECT_EQ(target.Pixel(tx, ty), src->Pixel(tx - c.x, ty - c.y));
          }
    }
  }
}

TEST(TOrv2Image, DrawNullSourceDoesNothing) {
  TOrv2Image target(4, 4);
  target.Clear(3);
  target.Draw(nullptr, 0, 0, false);
  std::array<uint16_t, 65536> table{};
  target.DrawKeyed(nullptr, 0, 0, 1, table);
  target.DrawLighten(nullptr, 0, 0, 0);
  target.DrawTinted(nullptr, 0, 0, 0, 0);
  EXPECT_EQ(target.Pixel(0, 0), 3);
}

// A transparent draw must give the same picture whether the source's opaque runs are cached
// or not, at every clipping offset.
TEST(TOrv2Image, TransparentDrawSameWithAndWithoutRuns) {
  TOrv2Image src(12, 5);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 12; ++x)
      src.SetPixel(x, y,
                   ((x * 7 + y * 3) % 5 == 0 || (y == 2 && x >= 2 && x < 11))
                       ? static_cast<uint16_t>(x + 1)
                       : 0);  // mostly transparent, so that the runs are used
  for (int32_t x = -13; x <= 17; ++x) {
    for (int32_t y = -6; y <= 10; y += 4) {
      TOrv2Image plain(16, 8), cached(16, 8);
      plain.Clear(0x7777);
      cached.Clear(0x7777);
      src.SetPixel(0, 0, src.Pixel(0, 0));  // drops the runs
      plain.Draw(&src, x, y, true);
      EXPECT_FALSE(src.HasSpans());
      src.PrepareSpans();
      ASSERT_TRUE(src.HasSpans());
      cached.Draw(&src, x, y, true);
      for (int32_t ty = 0; ty < 8; ++ty)
        for (int32_t tx = 0; tx < 16; ++tx) {
          uint16_t want = 0x7777;
          const int32_t sx = tx - x, sy = ty - y;
          if (sx >= 0 && sy >= 0 && sx < 12 && sy < 5 && src.Pixel(sx, sy) != 0)
            want = src.Pixel(sx, sy);
          ASSERT_EQ(plain.Pixel(tx, ty), want) << x << "," << y << " at " << tx << "," << ty;
          ASSERT_EQ(cached.Pixel(tx, ty), want) << x << "," << y << " at " << tx << "," << ty;
        }
    }
  }
}

TEST(TOrv2Image, RunsFollowChangesToThePixels) {
  TOrv2Image src(4, 1);
  src.PrepareSpans();
  src.Bits()[1] = 9;  // writing through Bits() drops the cached runs
  EXPECT_FALSE(src.HasSpans());
  src.SetTransparentColor(9);
  TOrv2Image target(4, 1);
  target.Clear(2);
  target.Draw(&src, 0, 0, true);
  target.Draw(&src, 0, 0, true);  // second unchanged draw builds the runs
  EXPECT_TRUE(src.HasSpans());
  EXPECT_EQ(target.Pixel(0, 0), 0);
  EXPECT_EQ(target.Pixel(1, 0), 2);  // 9 is this source's transparent colour now
}

TEST(TOrv2Image, DrawKeyedShadesTheTarget) {
  std::vector<uint16_t> table(65536);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint16_t>(i / 2);
  TOrv2Image src(4, 1);
  src.SetPixel(0, 0, 0);       // transparent
  src.SetPixel(1, 0, 0x0421);  // key
  src.SetPixel(2, 0, 0x1234);  // copied
  src.SetPixel(3, 0, 0x0421);
  TOrv2Image target(8, 1);
  target.Clear(100);
  target.DrawKeyed(&src, 1, 0, 0x0421, std::span<const uint16_t, 65536>(table.data(), 65536));
  EXPECT_EQ(target.Pixel(0, 0), 100);
  EXPECT_EQ(target.Pixel(1, 0), 100);
  EXPECT_EQ(target.Pixel(2, 0), 50);
  EXPECT_EQ(target.Pixel(3, 0), 0x1234);
  EXPECT_EQ(target.Pixel(4, 0), 50);
}

// Reference of the lighten rule for one pixel.
uint16_t LightenPixel(const TOrv2Image& target, uint16_t d, uint16_t s, int32_t percent) {
  const int p = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  if (s == 0 || s == 0x001F) return d;
  Rgb5 dc = target.UnpackColor(d), sc = target.UnpackColor(s);
  auto mix = [p](int dv, int sv) { return sv > dv ? (dv * p + sv * (100 - p)) / 100 : dv; };
  return target.PackColor(mix(dc.R, sc.R), mix(dc.G, sc.G), mix(dc.B, sc.B));
}

TEST(TOrv2Image, DrawLightenMatchesTheRuleInBothLayouts) {
  for (bool is555 : {true, false}) {
    PixelFormatGuard guard(is555);
    TOrv2Image src(64, 8), target(64, 8);
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245 + 12345;
      return static_cast<uint16_t>(seed >> 9);
    };
    for (int32_t i = 0; i < 64 * 8; ++i) {
      src.Bits()[i] = i % 17 == 0 ? 0 : (i % 23 == 0 ? 0x001F : next());
      target.Bits()[i] = next();
    }
    for (int32_t percent : {-5, 0, 1, 37, 50, 99, 100, 150}) {
      TOrv2Image out(64, 8);
      out.Draw(&target, 0, 0, false);
      out.DrawLighten(&src, 0, 0, percent);
      for (int32_t i = 0; i < 64 * 8; ++i)
        ASSERT_EQ(out.Bits()[i], LightenPixel(out, target.Bits()[i], src.Bits()[i], percent))
            << "555=" << is555 << " percent " << percent << " pixel " << i;
    }
  }
}

TEST(TOrv2Image, DrawLightenEdgeCases) {
  TOrv2Image src(4, 1), target(4, 1);
  src.SetPixel(0, 0, RGB555(31, 31, 30));
  src.SetPixel(1, 0, 0x001F);  // never lightens
  src.SetPixel(2, 0, RGB555(0, 0, 0));
  src.SetPixel(3, 0, RGB555(10, 2, 20));
  target.Clear(RGB555(4, 8, 12));
  TOrv2Image out(4, 1);
  out.Draw(&target, 0, 0, false);
  out.DrawLighten(&src, 0, 0, 150);  // as 100: unchanged
  EXPECT_EQ(out.Pixel(0, 0), RGB555(4, 8, 12));
  out.DrawLighten(&src, 0, 0, -5);  // as 0: component-wise maximum
  EXPECT_EQ(out.Pixel(0, 0), RGB555(31, 31, 30));
  EXPECT_EQ(out.Pixel(1, 0), RGB555(4, 8, 12));
  EXPECT_EQ(out.Pixel(2, 0), RGB555(4, 8, 12));
  EXPECT_EQ(out.Pixel(3, 0), RGB555(10, 8, 20));
}

TEST(TOrv2Image, DrawTintedRecoloursPureGreen) {
  struct Case {
    uint16_t tint, add, source, want;
  };
  const Case cases[] = {
      {RGB555(31, 0, 0), 0, RGB555(0, 31, 0), RGB555(31, 0, 0)},
      {RGB555(31, 0, 0), 0, RGB555(0, 10, 0), RGB555(10, 0, 0)},
      {0, 0, RGB555(0, 31, 0), 1},                                // never transparent
      {RGB555(31, 0, 0), 0, RGB555(1, 31, 0), RGB555(1, 31, 0)},  // not pure green: copied
      {RGB555(10, 20, 31), 5, RGB555(0, 31, 0), RGB555(15, 25, 31)},
      {RGB555(31, 31, 31), 40, RGB555(0, 1, 0), RGB555(31, 31, 31)},
  };
  for (const Case& c : cases) {
    TOrv2Image src(4, 1), target(4, 1);
    target.Clear(0x3333);
    src.SetPixel(0, 0, c.source);
    target.DrawTinted(&src, 0, 0, c.tint, c.add);
    EXPECT_EQ(target.Pixel(0, 0), c.want) << std::hex << c.source;
    EXPECT_EQ(target.Pixel(1, 0), 0x3333);  // transparent source pixel skipped
  }
}

TEST(TOrvImage, DrawMinKeepsTheSmaller) {
  TOrvImage dark(8, 4);
  EXPECT_EQ(dark.Width(), 8);
  dark.Clear(7);
  TOrvImage stamp(4, 2);
  stamp.Clear(3);
  stamp.Bits()[0] = 9;
  dark.DrawMin(&stamp, 6, 3);      // only the corner 2 x 1 overlaps
  EXPECT_EQ(dark.Pixel(6, 3), 7);  // 9 is not smaller
  EXPECT_EQ(dark.Pixel(7, 3), 3);
  EXPECT_EQ(dark.Pixel(5, 3), 7);
  dark.DrawMin(nullptr, 0, 0);
  EXPECT_EQ(TOrvImage(13, 1).Width(), 16);
}

TEST(DrawToWindow, CopiesClippedAs555) {
  std::vector<uint16_t> surface(10 * 4, 0xEEEE);
  Surface16 s{surface.data(), 8, 3, 10};  // rows of 10 pixels
  auto image = Numbered(4, 2);
  DrawToWindow(s, 6, 2, image.get());
  EXPECT_EQ(surface[2 * 10 + 6], image->Pixel(0, 0));
  EXPECT_EQ(surface[2 * 10 + 7], image->Pixel(1, 0));
  EXPECT_EQ(surface[2 * 10 + 8], 0xEEEE);  // beyond the surface width
  EXPECT_EQ(surface[3 * 10 + 6], 0xEEEE);  // beyond the surface height
  DrawToWindow(s, 0, 0, nullptr);

  PixelFormatGuard guard(false);
  TOrv2Image image565(4, 1);
  image565.SetPixel(0, 0, RGB565(3, 17, 9));
  DrawToWindow(s, 0, 0, &image565);
  EXPECT_EQ(surface[0], RGB555(3, 17, 9));
}

}  // namespace
}  // namespace vh
