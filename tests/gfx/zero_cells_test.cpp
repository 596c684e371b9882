// Light stamps with wide zero centres, many over one place: the cells they set to 0 at once
// against a per-byte minimum, at every placement against the cell grid and across the edges.
#include "gfx/zero_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "gfx/orv_image.h"

namespace vh {
namespace {

// A round stamp: 0 within `zero` pixels of its centre, then rising to 7.
void PaintDisc(TOrvImage& stamp, int32_t zero) {
  uint8_t* bits = stamp.Bits();
  for (int32_t y = 0; y < stamp.Height(); ++y)
    for (int32_t x = 0; x < stamp.Width(); ++x) {
      const int32_t dx = x - stamp.Width() / 2, dy = y - stamp.Height() / 2;
      const int32_t d2 = dx * dx + dy * dy;
      bits[y * stamp.Width() + x] =
          static_cast<uint8_t>(d2 < zero * zero ? 0 : std::min(1 + (d2 - zero * zero) / 90, 7));
    }
}

std::vector<uint8_t> Expected(const TOrvImage& target, const std::vector<TOrvImage::MinStamp>& s) {
  std::vector<uint8_t> v(target.Bits(), target.Bits() + target.Width() * target.Height());
  for (const TOrvImage::MinStamp& stamp : s)
    for (int32_t y = 0; y < stamp.src->Height(); ++y)
      for (int32_t x = 0; x < stamp.src->Width(); ++x) {
        const int32_t tx = stamp.x + x, ty = stamp.y + y;
        if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) continue;
        uint8_t& d = v[static_cast<size_t>(ty) * target.Width() + tx];
        d = std::min(d, stamp.src->Pixel(x, y));
      }
  return v;
}

void ExpectBytes(const TOrvImage& target, const std::vector<uint8_t>& want) {
  for (int32_t y = 0; y < target.Height(); ++y)
    for (int32_t x = 0; x < target.Width(); ++x)
      ASSERT_EQ(target.Pixel(x, y), want[static_cast<size_t>(y) * target.Width() + x])
          << "at " << x << ", " << y;
}

TEST(ZeroCellsTest, CrowdedStampsGiveTheBytesOfEachStampInTurn) {
  for (VectorWidth width :
       {VectorWidth::k512, VectorWidth::k256, VectorWidth::k128, VectorWidth::kNone}) {
    LimitVectorWidth(width);
    SCOPED_TRACE(static_cast<int>(width));
    std::mt19937 rng(21);
    // Target sizes with and without whole cells at the right and bottom; 640 wide crosses
    // the 64 cells of a word of the cover.
    for (const auto& [tw, th] : {std::pair{640, 360}, std::pair{101, 70}, std::pair{36, 33}}) {
      SCOPED_TRACE(::testing::Message() << tw << " x " << th);
      TOrvImage big(160, 160), odd(37, 29), flat(24, 16);
      PaintDisc(big, 30);
      PaintDisc(odd, 13);
      flat.Clear(0);  // all zero, its own width a multiple of the cell
      TOrvImage target(tw, th);
      target.Clear(7);
      for (int round = 0; round < 4; ++round) {
        std::vector<TOrvImage::MinStamp> stamps;
        const int32_t cx = static_cast<int32_t>(rng() % static_cast<uint32_t>(tw + 80)) - 40;
        const int32_t cy = static_cast<int32_t>(rng() % static_cast<uint32_t>(th + 80)) - 40;
        for (int i = 0; i < 120; ++i) {
          const TOrvImage* src = i % 3 == 0 ? &big : i % 3 == 1 ? &odd : &flat;
          const int32_t spread = i % 2 == 0 ? 40 : 600;  // crowded and scattered
          stamps.push_back(
              {src, cx + static_cast<int32_t>(rng() % spread) - spread / 2 - src->Width() / 2,
               cy + static_cast<int32_t>(rng() % spread) - spread / 2 - src->Height() / 2});
        }
        const std::vector<uint8_t> want = Expected(target, stamps);
        target.DrawMinMany(stamps);
        ExpectBytes(target, want);
        // A source whose zeros are filled in between batches no longer sets cells to 0.
        PaintDisc(big, round % 2 == 0 ? 4 : 30);
        if (round == 1) target.Clear(7);
      }
    }
  }
  LimitVectorWidth(VectorWidth::k512);
}

TEST(ZeroCellsTest, OnlyCellsWhollyInsideAStampsZerosAreCovered) {
  TOrvImage flat(16, 16);
  flat.Clear(0);
  StampZeroCells cells;
  cells.Build(flat.Bits(), flat.Width(), flat.Height(), flat.Width());
  ZeroCover cover;
  cover.Reset(640, 100);
  cover.Add(cells, 3, 5);  // bytes 3..18 x 5..20: only the cell at (8, 8)
  EXPECT_TRUE(cover.Covers(8, 8, 8, 8));
  EXPECT_FALSE(cover.Covers(0, 8, 8, 8));
  EXPECT_FALSE(cover.Covers(16, 8, 8, 8));
  EXPECT_FALSE(cover.Covers(8, 16, 8, 8));
  EXPECT_FALSE(cover.Covers(8, 8, 9, 8));
  cover.Add(cells, -9, -1);  // bytes -9..6 x -1..14: no whole cell
  EXPECT_FALSE(cover.Covers(0, 0, 1, 1));
  cover.Add(cells, 504, 8);  // the cells at columns 504 and 512, either side of a word
  EXPECT_TRUE(cover.Covers(504, 8, 16, 16));
  EXPECT_FALSE(cover.Covers(520, 8, 1, 1));
  cover.Add(cells, 632, 96);  // past the right and bottom edges: nothing
  EXPECT_FALSE(cover.Covers(632, 96, 8, 4));

  TOrvImage speckled(16, 16);
  speckled.Clear(0);
  for (const int at : {4 * 16 + 4, 4 * 16 + 12, 12 * 16 + 4, 12 * 16 + 12}) speckled.Bits()[at] = 1;
  cells.Build(speckled.Bits(), 16, 16, 16);
  EXPECT_FALSE(cells.Any());  // every cell placed in it holds the 1 or leaves the stamp
  cover.Reset(640, 100);
  cover.Add(cells, 0, 0);
  EXPECT_TRUE(cover.Empty());
}

}  // namespace
}  // namespace vh
