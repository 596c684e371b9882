#include "gfx/pixel_format.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/picture.h"
#include "ui_widgets/fake_text_renderer.h"

#include <gtest/gtest.h>

namespace vh {
namespace {

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop.SetTextRenderer(&text);
    form.SetBounds({0, 0, 300, 200});
    form.Show();
  }
  uint16_t At(int x, int y) const { return desktop.frame()[y * kScreenWidth + x]; }

  testing::FakeTextRenderer text;
  Desktop desktop;
  Form form{desktop};
};

TEST_F(WidgetTest, LabelPlacesItsCaptionByAlignment) {
  struct Case {
    TextAlign align;
    TextLayout layout;
    int x;
    int y;
  };
  // A 60 x 20 label at (100, 50) with a 4-byte caption 24 x 12 pixels.
  const Case cases[] = {{TextAlign::kLeft, TextLayout::kTop, 100, 50},
                        {TextAlign::kCenter, TextLayout::kTop, 118, 50},
                        {TextAlign::kRight, TextLayout::kTop, 136, 50},
                        {TextAlign::kCenter, TextLayout::kCenter, 118, 54}};
  // The spare width is 60 - 24 = 36: centred text starts at 100 + 18 = 118, right-aligned text at
  // 136. The spare height is 20 - 12 = 8, so centring moves it down 4 to 54.
  for (const Case& c : cases) {
    Label label;
    form.AddChild(label, {100, 50, 60, 20});
    label.SetCaption("Wait");
    label.SetAlignment(c.align);
    label.SetLayout(c.layout);
    // Drops the earlier labels' records, so that exactly one caption is expected.
    text.drawn.clear();
    desktop.Compose();
    ASSERT_EQ(text.drawn.size(), 1u);
    EXPECT_EQ(text.drawn[0].x, c.x);
    EXPECT_EQ(text.drawn[0].y, c.y);
    form.RemoveChild(label);
  }
}

TEST_F(WidgetTest, LabelIsTransparentUnlessMadeOpaque) {
  Label label;
  form.AddChild(label, {10, 10, 20, 20});
  desktop.Compose();
  EXPECT_EQ(At(15, 15), 0);  // the black form shows through
  label.SetTransparent(false);
  label.SetColor(RGB555(0, 31, 0));
  desktop.Compose();
  EXPECT_EQ(At(15, 15), RGB555(0, 31, 0));
  // The label covers x from 10 to 29, so this is the first column beyond it.
  EXPECT_EQ(At(30, 15), 0);
}

TEST_F(WidgetTest, PictureShowsItsBitmapClippedToTheControl) {
  Picture picture;
  form.AddChild(picture, {10, 10, 4, 4});
  Bitmap555 bitmap{8, 2, std::vector<uint16_t>(16, RGB555(31, 0, 0))};
  picture.SetBitmap(bitmap);
  ASSERT_TRUE(picture.HasPicture());
  desktop.Compose();
  // Column 3 of row 1 in the bitmap, the last pixel that both the control and the bitmap cover.
  EXPECT_EQ(At(13, 11), RGB555(31, 0, 0));
  EXPECT_EQ(At(14, 11), 0);  // clipped at the control's right edge
  EXPECT_EQ(At(13, 12), 0);  // the bitmap is only two rows high
}

TEST_F(WidgetTest, PictureRefusesABitmapWhosePixelsDoNotMatchItsSize) {
  Picture picture;
  // An 8 x 8 bitmap needs 64 pixels and gets 10.
  picture.SetBitmap({8, 8, std::vector<uint16_t>(10, 1)});
  EXPECT_FALSE(picture.HasPicture());
}

}  // namespace
}  // namespace vh
