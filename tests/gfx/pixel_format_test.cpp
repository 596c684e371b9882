#include "gfx/pixel_format.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

TEST(PixelFormat, PackAndSplit) {
  EXPECT_EQ(RGB555(31, 0, 0), 0x7C00);
  EXPECT_EQ(RGB555(1, 1, 1), 0x0421);
  EXPECT_EQ(RGB555(21, 21, 21), 0x56B5);
  EXPECT_EQ(SplitRGB555(0xFFFF), (Rgb5{31, 31, 31}));
  EXPECT_EQ(RGB565(31, 31, 31), 0xFFDF);
  // 5-6-5 reads green from bits 6..10 and ignores bit 5.
  EXPECT_EQ(SplitRGB565(0x0020), (Rgb5{0, 0, 0}));
  EXPECT_EQ(SplitRGB565(RGB565(3, 17, 9)), (Rgb5{3, 17, 9}));
}

}  // namespace
}  // namespace vh
