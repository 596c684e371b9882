#include "platform/sdl/frame_convert.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vh {
namespace {

// Every 5-5-5 colour, with bit 15 clear and set, converted by us and by SDL (RGB555 to
// ARGB8888): the same 32-bit words. Converted in pieces of odd lengths too, so that the
// eight-pixel vector steps and the one-pixel tail both meet every colour.
TEST(FrameConvertTest, EveryColourAsSdlConvertsIt) {
  std::vector<uint16_t> colours(65536);
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint16_t>(i);
  std::vector<uint32_t> sdl(colours.size());
  ASSERT_EQ(SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_RGB555, colours.data(), 256 * 2,
                              SDL_PIXELFORMAT_ARGB8888, sdl.data(), 256 * 4),
            0)
      << SDL_GetError();

  std::vector<uint32_t> ours(colours.size(), 0);
  Convert555To8888(colours.data(), ours.data(), colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    ASSERT_EQ(ours[i], sdl[i]) << "colour " << i;
    ASSERT_EQ(Pixel555To8888(colours[i]), sdl[i]) << "colour " << i;
  }

  std::vector<uint32_t> pieces(colours.size(), 0);
  size_t at = 0;
  for (size_t n = 1; at < colours.size(); n = n % 23 + 1) {
    const size_t count = std::min(n, colours.size() - at);
    Convert555To8888(colours.data() + at, pieces.data() + at, count);
    at += count;
  }
  EXPECT_EQ(pieces, sdl);
}

}  // namespace
}  // namespace vh
