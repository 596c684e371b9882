#include "ui/controls/jpeg_picture.h"

#include "ui_widgets/jpeg_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vh {
namespace {

TEST(JpegPictureTest, DecodesToFiveBitComponents) {
  const std::vector<uint8_t> file = testing::EncodeJpeg(20, 10, 255, 128, 0);
  std::optional<Bitmap555> picture = DecodeJpeg(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 20);
  EXPECT_EQ(picture->height, 10);
  ASSERT_EQ(picture->pixels.size(), 200u);
  // Pixel 105 is column 5 of row 5 in a picture 20 wide. Red lies in the top five bits: 255 / 8
  // gives 31 and 128 / 8 gives 16, with 1 either way because JPEG is lossy.
  const uint16_t p = picture->pixels[105];
  EXPECT_NEAR((p >> 10) & 31, 31, 1);
  EXPECT_NEAR((p >> 5) & 31, 16, 1);
  EXPECT_NEAR(p & 31, 0, 1);
}

TEST(JpegPictureTest, BrokenFilesGiveAReasonNotAPicture) {
  const std::vector<uint8_t> good = testing::EncodeJpeg(16, 16, 10, 20, 30);
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {0x00, 0x01, 0x02, 0x03},
      std::vector<uint8_t>(good.begin(), good.begin() + 20),  // header cut short
  };
  for (const auto& bytes : bad) {
    std::string error;
    EXPECT_FALSE(DecodeJpeg(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

// A header claiming a huge picture is refused before the decoder reserves its buffers: the
// progressive case would otherwise ask for gigabytes (and fail under the sanitizer).
TEST(JpegPictureTest, PicturesLargerThanTheGameUsesAreRefusedFromTheHeader) {
  struct Case {
    uint16_t width, height;
    bool progressive;
  };
  const Case cases[] = {{65495, 64983, true},
                        {65495, 64983, false},
                        {kMaxJpegSide + 1, 8, true},
                        {8, kMaxJpegSide + 1, false},
                        {0, 8, false}};
  for (const Case& c : cases) {
    const auto file =
        testing::ClaimSize(testing::EncodeJpeg(8, 8, 1, 2, 3, c.progressive), c.width, c.height);
    std::string error;
    EXPECT_FALSE(DecodeJpeg(file, &error)) << c.width << " x " << c.height;
    EXPECT_FALSE(error.empty());
  }
  // The largest accepted side still decodes.
  const auto wide = DecodeJpeg(testing::EncodeJpeg(kMaxJpegSide, 8, 1, 2, 3, true));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, kMaxJpegSide);
}

TEST(JpegPictureTest, TruncatedScanDataDoesNotCrash) {
  const std::vector<uint8_t> good = testing::EncodeJpeg(64, 64, 200, 200, 200);
  // Either outcome is accepted for a cut file, but a returned picture must have its full number of
  // pixels.
  for (size_t cut = good.size() / 2; cut < good.size(); cut += 37) {
    std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
    const auto picture = DecodeJpeg(part);
    if (picture) {
      EXPECT_EQ(picture->pixels.size(), 64u * 64u);
    }
  }
}

}  // namespace
}  // namespace vh
