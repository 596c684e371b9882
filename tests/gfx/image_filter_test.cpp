#include "gfx/image_filter.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/orv2_image.h"

namespace vh {
namespace {

TOrv2Image ImageOf(int32_t width, int32_t height, const std::vector<uint16_t>& pixels) {
  TOrv2Image image(width, height);
  EXPECT_EQ(static_cast<size_t>(image.Width() * image.Height()), pixels.size());
  std::copy(pixels.begin(), pixels.end(), image.Bits());
  return image;
}

std::vector<uint16_t> PixelsOf(const TOrv2Image& image) {
  return std::vector<uint16_t>(image.Bits(), image.Bits() + image.Width() * image.Height());
}

const DarkTable& Table7() {
  static const DarkTable table = [] {
    DarkTable t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<uint16_t>(i & 0x001F);  // blue kept
    return t;
  }();
  return table;
}

constexpr uint16_t P = 0x7777;

TEST(ImageFilter, SilhouetteSetsEveryOpaquePixel) {
  TOrv2Image image = ImageOf(4, 1, {0, 1, 0x7FFF, 0});
  ImageFilter(image, kFilterSilhouette, P, Table7());
  EXPECT_EQ(PixelsOf(image), (std::vector<uint16_t>{0, P, P, 0}));
}

TEST(ImageFilter, OutlineMarksBothEndsOfEachRun) {
  struct Case {
    int32_t width, height;
    std::vector<uint16_t> in, out;
  } cases[] = {
      {8, 1, {0, 0, 5, 5, 5, 0, 0, 0}, {0, 0, P, 5, P, 0, 0, 0}},
      {8, 1, {0, 0, 5, 0, 0, 0, 0, 0}, {0, 0, P, 0, 0, 0, 0, 0}},  // one pixel run
      {8, 1, {5, 5, 5, 0, 0, 0, 5, 5}, {5, P, P, 0, 0, 0, P, P}},
      // pixel 0 is never changed and pixel 1 always starts a run of the forward pass
      {4, 1, {5, 0, 0, 5}, {5, 0, 0, P}},
      {4, 1, {5, 5, 5, 5}, {5, P, 5, P}},
      // a run reaching the end of a row continues into the next row
      {4, 2, {0, 0, 5, 5, 5, 5, 0, 0}, {0, 0, P, 5, 5, P, 0, 0}},
  };
  for (const Case& c : cases) {
    TOrv2Image image = ImageOf(c.width, c.height, c.in);
    ImageFilter(image, kFilterOutline, P, Table7());
    EXPECT_EQ(PixelsOf(image), c.out) << "case with first row " << c.in[0] << c.in[1] << c.in[2];
  }
}

TEST(ImageFilter, OutlineWithZeroParamStaysInBounds) {
  TOrv2Image image = ImageOf(4, 1, {0, 5, 5, 0});
  ImageFilter(image, kFilterOutline, 0, Table7());
  EXPECT_EQ(PixelsOf(image), (std::vector<uint16_t>{0, 0, 0, 0}));
}

TEST(ImageFilter, BorderLeavesTheBottomRightCorner) {
  TOrv2Image image(4, 3);
  ImageFilter(image, kFilterBorder, P, Table7());
  EXPECT_EQ(PixelsOf(image), (std::vector<uint16_t>{P, P, P, P,  //
                                                    P, 0, 0, P,  //
                                                    P, P, P, 0}));
}

TEST(ImageFilter, ChannelKeepsOneFieldAndNeverGivesZero) {
  struct Case {
    uint16_t param, in, out;
  } cases[] = {
      {1, 0xFFFF, 0xF800}, {1, 0x07FF, 1},       // red of 5-6-5; nothing left becomes 1
      {2, 0xFFFF, 0x07DF}, {2, 0x0020, 1},       // table 7 or the upper green bits
      {2, 0xF800, 1},      {3, 0xFFFF, 0x001F},  // blue
      {3, 0xFFE0, 1},      {4, 0x1234, 0x1234},  // another channel: unchanged
      {0, 0x1234, 0x1234}, {1, 0, 0},            // transparent stays transparent
  };
  for (const Case& c : cases) {
    TOrv2Image image = ImageOf(4, 1, {c.in, 0, 0, 0});
    ImageFilter(image, kFilterChannel, c.param, Table7());
    EXPECT_EQ(image.Bits()[0], c.out) << "param " << c.param << " pixel " << c.in;
  }
}

TEST(ImageFilter, OtherModesAndEmptyImagesDoNothing) {
  TOrv2Image image = ImageOf(4, 1, {0, 1, 2, 3});
  ImageFilter(image, 4, P, Table7());
  ImageFilter(image, 0xFFFF, P, Table7());
  EXPECT_EQ(PixelsOf(image), (std::vector<uint16_t>{0, 1, 2, 3}));
  for (uint16_t mode = 0; mode <= 3; ++mode) {
    TOrv2Image empty(0, 0);
    ImageFilter(empty, mode, P, Table7());
    TOrv2Image line(1, 1);
    ImageFilter(line, mode, P, Table7());
  }
}

}  // namespace
}  // namespace vh
