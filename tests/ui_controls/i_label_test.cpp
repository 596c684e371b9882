#include "ui/controls/i_label.h"

#include "gfx/pixel_format.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/painter.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

constexpr uint16_t kFill = RGB555(0, 0, 9);
constexpr uint16_t kRed = RGB555(31, 0, 0);

// The caller owns the image. The tests pass the label a raw pointer and keep the image alive to
// the end of the test.
std::unique_ptr<TOrv2Image> Solid(int w, int h, uint16_t color) {
  auto image = std::make_unique<TOrv2Image>(w, h);
  image->Clear(color);
  return image;
}

class ILabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds({0, 0, 200, 200});
    form.AddChild(label, {20, 30, 48, 48});
    form.Show();
  }
  uint16_t At(int x, int y) const { return desktop.frame()[y * kScreenWidth + x]; }

  Desktop desktop;
  Form form{desktop};
  TILabel label;
};

TEST_F(ILabelTest, SmallImageIsCentredOnTheFillColour) {
  auto image = Solid(24, 24, kRed);
  label.SetFillColor(kFill);
  label.SetImage(image.get());
  ASSERT_NE(label.buffer(), nullptr);
  EXPECT_EQ(label.buffer()->Width(), 48);
  // A 24-pixel image in a 48-pixel label starts at (48 - 24) / 2 = 12 and ends at 35, so 11 and 36
  // are the first fill pixels on either side.
  EXPECT_EQ(label.buffer()->Pixel(11, 11), kFill);
  EXPECT_EQ(label.buffer()->Pixel(12, 12), kRed);
  EXPECT_EQ(label.buffer()->Pixel(35, 35), kRed);
  EXPECT_EQ(label.buffer()->Pixel(36, 36), kFill);
  desktop.Compose();
  EXPECT_EQ(At(20 + 11, 30 + 11), kFill);
  EXPECT_EQ(At(20 + 12, 30 + 12), kRed);
  EXPECT_EQ(At(20 + 47, 30 + 47), kFill);
  EXPECT_EQ(At(20 + 48, 30 + 48), 0);  // nothing outside the label
}

TEST_F(ILabelTest, LargerImageIsClippedWithANegativeOffset) {
  auto image = std::make_unique<TOrv2Image>(64, 64);
  image->SetPixel(8, 8, kRed);    // lands on (0, 0): offset (48 - 64) / 2 = -8
  image->SetPixel(7, 20, kRed);   // falls outside
  image->SetPixel(55, 55, kRed);  // lands on (47, 47)
  for (int i = 0; i < 64; ++i) image->SetPixel(i, 30, RGB555(0, 0, 31));
  label.SetImage(image.get());
  EXPECT_EQ(label.buffer()->Pixel(0, 0), kRed);
  EXPECT_EQ(label.buffer()->Pixel(47, 47), kRed);
  // This is image pixel (8, 20). Its left neighbour (7, 20) is red and would show here if clipping
  // were off by one.
  EXPECT_EQ(label.buffer()->Pixel(0, 12), 0);  // transparent pixels show the fill (0)
  EXPECT_EQ(label.buffer()->Pixel(0, 22), RGB555(0, 0, 31));
}

TEST_F(ILabelTest, TintRecoloursPureGreen) {
  auto image = Solid(8, 8, RGB555(0, 31, 0));
  // One step of red is enough to make this pixel differ from pure green, so the tint must leave it
  // alone.
  image->SetPixel(0, 0, RGB555(1, 31, 0));
  label.SetGreenCol(RGB555(31, 0, 0));
  label.SetImage(image.get());
  // An 8-pixel image starts at (48 - 8) / 2 = 20, so (21, 21) is image pixel (1, 1) and (20, 20)
  // is the odd one.
  EXPECT_EQ(label.buffer()->Pixel(21, 21), RGB555(31, 0, 0));
  EXPECT_EQ(label.buffer()->Pixel(20, 20), RGB555(1, 31, 0));
}

TEST_F(ILabelTest, NoImageFreesTheBufferAndShowsTheOrdinaryLabel) {
  auto image = Solid(24, 24, kRed);
  label.SetImage(image.get());
  label.SetImage(nullptr);
  EXPECT_EQ(label.buffer(), nullptr);
  label.SetTransparent(false);
  label.SetColor(RGB555(0, 20, 0));
  desktop.Compose();
  EXPECT_EQ(At(20 + 24, 30 + 24), RGB555(0, 20, 0));
}

TEST_F(ILabelTest, BufferIsMadeOnlyWhenTheImageChanges) {
  auto image = Solid(24, 24, kRed);
  label.SetImage(image.get());
  const TOrv2Image* buffer = label.buffer();
  label.SetFillColor(kFill);
  desktop.Compose();
  desktop.Compose();
  EXPECT_EQ(label.buffer(), buffer);
  // The buffer keeps the size the label had when the image was set.
  label.SetSize(100, 100);
  desktop.Compose();
  EXPECT_EQ(label.buffer()->Width(), 48);
  // The picture is kept between paints but follows the new size: the image is centred on the
  // label's new size, (38, 38), and so lies beyond the kept 48 x 48 buffer but for a corner.
  EXPECT_EQ(label.buffer()->Bits()[37 * 48 + 37], kFill);
  EXPECT_EQ(label.buffer()->Bits()[38 * 48 + 38], kRed);
  EXPECT_EQ(At(20 + 38, 30 + 38), kRed);
  EXPECT_EQ(At(20 + 12, 30 + 12), kFill);
}

TEST_F(ILabelTest, PaintHandlerRunsAfterTheImage) {
  auto image = Solid(48, 48, kRed);
  label.SetImage(image.get());
  // The handler paints in the label's own coordinates: its (0, 0) is (20, 30) on the screen.
  label.handlers.paint = [](Painter& p) { p.FillRect({0, 0, 1, 1}, RGB555(0, 31, 31)); };
  desktop.Compose();
  EXPECT_EQ(At(20, 30), RGB555(0, 31, 31));
  EXPECT_EQ(At(21, 30), kRed);
}

TEST_F(ILabelTest, MouseEnterAndLeaveReachTheHandlers) {
  int enters = 0;
  int leaves = 0;
  label.handlers.mouse_enter = [&] { ++enters; };
  label.handlers.mouse_leave = [&] { ++leaves; };
  InputEvent move;
  move.type = InputEvent::Type::kMouseMove;
  // (30, 40) lies inside the label, which covers x 20 to 67; the second move to x 150 leaves it.
  move.x = 30;
  move.y = 40;
  desktop.Dispatch(move);
  move.x = 150;
  desktop.Dispatch(move);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
}

}  // namespace
}  // namespace vh
