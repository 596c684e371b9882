#include "data/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/temp_folder.h"

namespace vh {
namespace {

// Decodes PNG bytes with libpng into RGB; empty when they are not a PNG.
std::vector<uint8_t> DecodeRgb(const std::vector<uint8_t>& bytes, int& width, int& height) {
  png_image image;
  // libpng's simplified read API needs a zeroed structure with the version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // The format must be chosen before PNG_IMAGE_SIZE, which derives the buffer size from it: 3 x 2
  // pixels in RGB need 18 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgb;
}

TEST(PngFileTest, A555PictureRoundTripsThroughThePngForm) {
  // Pure red, green, blue, white, black and a mid grey, on two rows.
  const std::vector<uint16_t> pixels = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x4210};
  const std::vector<uint8_t> rgb = Rgb555ToRgb(pixels);
  // Each 5-bit channel is widened to c * 8, as the window shows it: a full band is 248.
  const std::vector<uint8_t> expected = {248, 0,   0,   0, 248, 0, 0,   0,   248,
                                         248, 248, 248, 0, 0,   0, 128, 128, 128};
  EXPECT_EQ(rgb, expected);

  const std::vector<uint8_t> png = EncodePng(3, 2, PngChannels::kRgb, rgb);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  int width = 0, height = 0;
  EXPECT_EQ(DecodeRgb(png, width, height), rgb);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
}

TEST(PngFileTest, TooFewPixelsOrNoSizeEncodeNothing) {
  // 63 bytes, one short of 4 x 4 RGBA. The same buffer is more than the 48 bytes 3 x 4 needs, and
  // a surplus is accepted.
  const std::vector<uint8_t> rgba(4 * 4 * 4 - 1, 7);
  EXPECT_TRUE(EncodePng(4, 4, PngChannels::kRgba, rgba).empty());
  EXPECT_TRUE(EncodePng(0, 4, PngChannels::kRgb, rgba).empty());
  EXPECT_FALSE(EncodePng(3, 4, PngChannels::kRgba, rgba).empty());
}

TEST(PngFileTest, WritingNamesTheReasonWhenTheFolderIsMissing) {
  vh::testing::TempFolder folder;
  const std::vector<uint8_t> rgb(2 * 2 * 3, 200);
  std::string error;
  EXPECT_TRUE(WritePngFile(folder.Sub("shot.png"), 2, 2, PngChannels::kRgb, rgb, error));
  const std::string written = folder.ReadFile("shot.png");
  int width = 0, height = 0;
  EXPECT_EQ(DecodeRgb({written.begin(), written.end()}, width, height), rgb);

  EXPECT_FALSE(WritePngFile(folder.Sub("no/such/shot.png"), 2, 2, PngChannels::kRgb, rgb, error));
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace vh
