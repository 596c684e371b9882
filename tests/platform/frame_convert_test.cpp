#include "platform/sdl/frame_convert.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_display.h"

namespace vh {
namespace {

uint32_t TimesEight(uint16_t p) {
  const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
  return 0xFF000000u | (r * 8) << 16 | (g * 8) << 8 | b * 8;
}

// Every 5-5-5 colour, with bit 15 clear and set: each component times 8. Converted in pieces
// of odd lengths too, so that the eight-pixel vector steps and the one-pixel tail both meet
// every colour.
TEST(FrameConvertTest, EveryColourHasEachComponentTimesEight) {
  std::vector<uint16_t> colours(65536);
  std::vector<uint32_t> expected(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = static_cast<uint16_t>(i);
    expected[i] = TimesEight(colours[i]);
  }
  std::vector<uint32_t> ours(colours.size(), 0);
  Convert555To8888(colours.data(), ours.data(), colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    ASSERT_EQ(ours[i], expected[i]) << "colour " << i;
    ASSERT_EQ(Pixel555To8888(colours[i]), expected[i]) << "colour " << i;
  }
  EXPECT_EQ(Pixel555To8888(0x001F), 0xFF0000F8u);  // a full blue band is 248

  std::vector<uint32_t> pieces(colours.size(), 0);
  size_t at = 0;
  for (size_t n = 1; at < colours.size(); n = n % 23 + 1) {
    const size_t count = std::min(n, colours.size() - at);
    Convert555To8888(colours.data() + at, pieces.data() + at, count);
    at += count;
  }
  EXPECT_EQ(pieces, expected);
}

// A display on SDL's dummy video driver, which draws in memory, so that what the window shows
// can be read back from the renderer.
class FrameConvertWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    display_ = std::make_unique<SdlDisplay>(false);
    ASSERT_NE(display_->renderer(), nullptr);
  }
  void TearDown() override {
    display_.reset();
    SDL_Quit();
  }

  // Every pixel the window shows is the frame's colour, each component times 8.
  void ExpectShown(const std::vector<uint16_t>& frame) {
    std::vector<uint32_t> shown(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    ASSERT_EQ(SDL_RenderReadPixels(display_->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   shown.data(), kScreenWidth * 4),
              0)
        << SDL_GetError();
    for (size_t i = 0; i < shown.size(); ++i) {
      ASSERT_EQ(shown[i] & 0xFFFFFF, TimesEight(frame[i]) & 0xFFFFFF)
          << "at " << i % kScreenWidth << ", " << i / kScreenWidth;
    }
  }

  std::unique_ptr<SdlDisplay> display_;
};

// What the window shows, read back from SDL's renderer (the dummy driver draws in memory):
// the frame's colours each component times 8, wherever the row changed.
TEST_F(FrameConvertWindowTest, TheWindowShowsEachComponentTimesEight) {
  SdlDisplay& display = *display_;
  std::vector<uint16_t> frame(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  const struct {
    int row;
    uint16_t colour;
  } bands[] = {{10, 0x001F}, {20, 0x7FFF}, {30, 0x4210}, {479, 0x03E0}};
  for (const auto& b : bands) std::fill_n(frame.begin() + b.row * kScreenWidth, 640, b.colour);
  display.Present(frame.data());
  for (const auto& b : bands) {
    SCOPED_TRACE(b.row);
    uint32_t shown[3] = {};
    const SDL_Rect at{300, b.row, 3, 1};
    ASSERT_EQ(SDL_RenderReadPixels(display.renderer(), &at, SDL_PIXELFORMAT_ARGB8888, shown, 3 * 4),
              0)
        << SDL_GetError();
    for (uint32_t p : shown) EXPECT_EQ(p & 0xFFFFFF, TimesEight(b.colour) & 0xFFFFFF);
  }
  // A second frame that differs in one pixel and a small block: those show the new colours,
  // everything around them, in the same chunks and bands too, still shows the first frame.
  frame[static_cast<size_t>(20) * kScreenWidth + 639] = 0x7C00;
  for (int r = 200; r < 203; ++r)
    std::fill_n(frame.begin() + r * kScreenWidth + 33, 5, uint16_t{0x0210});
  display.Present(frame.data());
  ExpectShown(frame);
}

// Presented with the areas that changed, the window shows the changes at the areas' edges:
// single pixels on both sides of a chunk boundary, in the last column and the last row.
TEST_F(FrameConvertWindowTest, ChangesInsideTheGivenAreasAreShown) {
  SdlDisplay& display = *display_;
  std::vector<uint16_t> frame(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x0842);
  display.Present(frame.data());
  const Display::Area areas[] = {{63, 100, 2, 1}, {639, 479, 1, 1}, {0, 7, 1, 2}};
  for (const Display::Area& a : areas)
    for (int y = a.y; y < a.y + a.height; ++y)
      for (int x = a.x; x < a.x + a.width; ++x)
        frame[static_cast<size_t>(y) * kScreenWidth + x] = 0x7FE0;
  display.PresentAreas(frame.data(), areas, std::size(areas));
  ExpectShown(frame);
}

// Frames go straight into the window's surface; a window drawn again as a whole afterwards
// (exposed, resized, back from minimised) shows the last frame, not an older one.
TEST_F(FrameConvertWindowTest, AWindowDrawnAgainShowsTheLastFrame) {
  SdlDisplay& display = *display_;
  std::vector<uint16_t> frame(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x1234);
  display.Present(frame.data());
  std::fill_n(frame.begin() + 100 * kScreenWidth + 50, 70, uint16_t{0x7C1F});
  display.Present(frame.data());
  SDL_WindowEvent exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.event = SDL_WINDOWEVENT_EXPOSED;
  display.OnWindowEvent(exposed);
  ExpectShown(frame);
}

}  // namespace
}  // namespace vh
