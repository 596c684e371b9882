#include "gfx/dark_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "gfx/vector_width.h"

namespace vh {
namespace {

TEST(DarkTables, TablesStartAtZeroAndOutOfRangeNumbersAreIdentity) {
  DarkTables tables;
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(tables.Table(k)[12345], 0) << k;
  EXPECT_EQ(tables.Table(0)[12345], 12345);
  EXPECT_EQ(tables.Table(8)[65535], 65535);
  EXPECT_EQ(tables.Table(-1)[7], 7);
}

TEST(DarkTables, DarkStepByLevelAndLight) {
  struct Case {
    int level, light, step;
  } cases[] = {
      {1, 7, 1},  {1, 6, 0},  {1, 0, 0},   // level 1 darkens only the darkest light value
      {7, 0, 0},  {7, 3, 3},  {7, 7, 7},   // level 7 maps light to its own table
      {8, 0, 1},  {8, 6, 7},  {8, 7, 7},   // level 8: capped at 7
      {14, 0, 7}, {20, 0, 0}, {20, 5, 5},  // levels above 14 behave like 7
      {-3, 4, 4}, {7, 8, 0},  {14, 255, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DarkStep(c.level, c.light), c.step) << c.level << "/" << c.light;
  }
}

TEST(DarkTables, DarkenPixelsPicksTheTableOfEachPixel) {
  DarkTables tables;
  for (int k = 1; k <= 7; ++k)
    tables.Edit(k, [k](DarkTable& t) {
      for (size_t i = 0; i < kDarkTableEntries; ++i)
        t[i] = static_cast<uint16_t>(k * 1000 + i % 10);
    });
  std::vector<uint16_t> pixels = {3, 3, 3, 3, 3, 3, 3, 3, 3};
  const std::vector<uint8_t> light = {0, 1, 2, 3, 4, 5, 6, 7, 200};
  auto run = [&](int level) {
    std::vector<uint16_t> p = pixels;
    DarkenPixels(p, light, level, tables);
    return p;
  };
  EXPECT_EQ(run(0), pixels);
  EXPECT_EQ(run(1), (std::vector<uint16_t>{3, 3, 3, 3, 3, 3, 3, 1003, 3}));
  EXPECT_EQ(run(7), (std::vector<uint16_t>{3, 1003, 2003, 3003, 4003, 5003, 6003, 7003, 3}));
  EXPECT_EQ(run(14), (std::vector<uint16_t>{7003, 7003, 7003, 7003, 7003, 7003, 7003, 7003, 3}));
}

// Darkening tables: arbitrary entries, or of the field form (each colour field mapped on its
// own, the top bit kept, dropped or set).
enum class TableKind { kArbitrary, kShading, kTinted };

DarkTable MakeTable(TableKind kind, int k) {
  DarkTable t;
  for (uint32_t p = 0; p < kDarkTableEntries; ++p) {
    const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31, top = p & 0x8000;
    switch (kind) {
      case TableKind::kArbitrary:
        t[p] = static_cast<uint16_t>(k * 4099 + p * 7 + (p >> 5));
        break;
      case TableKind::kShading:
        t[p] = static_cast<uint16_t>(((r * (8 - k) / 8) << 10) | ((g * (8 - k) / 8) << 5) |
                                     (b * (8 - k) / 8));
        break;
      case TableKind::kTinted:
        t[p] = static_cast<uint16_t>((k % 2 ? top : 0x8000 - top) | ((31 - r) << 10) |
                                     (((g * 3 + k) & 31) << 5) | (b ^ k));
        break;
    }
  }
  return t;
}

struct WidthGuard {
  explicit WidthGuard(VectorWidth w) { LimitVectorWidth(w); }
  ~WidthGuard() { LimitVectorWidth(VectorWidth::k512); }
};

TEST(DarkTables, FieldFormIsFoundOnlyWhereEveryEntryFollowsIt) {
  const FieldTables shading = SplitIntoFields(MakeTable(TableKind::kShading, 4));
  ASSERT_TRUE(shading.split);
  EXPECT_EQ(shading.red[31], 15);
  EXPECT_EQ(shading.green[9], 4);
  EXPECT_EQ(shading.top_set, 0);
  const FieldTables tinted = SplitIntoFields(MakeTable(TableKind::kTinted, 2));
  ASSERT_TRUE(tinted.split);
  EXPECT_EQ(tinted.top_clear, 0x8000);
  EXPECT_EQ(tinted.top_set, 0);
  EXPECT_FALSE(SplitIntoFields(MakeTable(TableKind::kArbitrary, 1)).split);
  DarkTable one_off = MakeTable(TableKind::kShading, 4);
  one_off[0x7FFE] ^= 1;  // an entry no single field explains
  EXPECT_FALSE(SplitIntoFields(one_off).split);

  DarkTables tables;
  EXPECT_TRUE(tables.Fields(0).split);  // the identity
  EXPECT_EQ(tables.Fields(0).top_set, 0x8000);
  tables.Edit(3, [](DarkTable& t) { t = MakeTable(TableKind::kArbitrary, 3); });
  EXPECT_FALSE(tables.Fields(3).split);
  tables.Edit(3, [](DarkTable& t) { t = MakeTable(TableKind::kShading, 3); });
  EXPECT_TRUE(tables.Fields(3).split);
}

// Light as stamps leave it (runs of one value, some of them lit, ending anywhere) and light
// that changes from pixel to pixel, values above 7 among them: every pixel as the rule says,
// whatever the tables and with every vector width.
TEST(DarkTables, DarkenPixelsOverRunsAndMixedLightFollowsThePixelRule) {
  std::mt19937 rng(3);
  std::vector<uint16_t> pixels(1000);
  std::vector<uint8_t> light(pixels.size());
  for (uint16_t& p : pixels) p = static_cast<uint16_t>(rng());
  for (size_t i = 0; i < light.size();) {
    const size_t run = rng() % 40 + 1;
    const bool mixed = rng() % 3 == 0;
    const uint8_t value = static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 256 : rng() % 8);
    for (size_t k = 0; k < run && i < light.size(); ++k, ++i)
      light[i] = mixed ? static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 256 : rng() % 10) : value;
  }
  for (TableKind kind : {TableKind::kArbitrary, TableKind::kShading, TableKind::kTinted}) {
    auto tables = std::make_unique<DarkTables>();
    for (int k = 1; k <= 7; ++k) tables->Edit(k, [&](DarkTable& t) { t = MakeTable(kind, k); });
    // One table of another shape: the levels that can pick it take the pixel-wise path.
    if (kind == TableKind::kTinted)
      tables->Edit(7, [](DarkTable& t) { t = MakeTable(TableKind::kArbitrary, 7); });
    for (VectorWidth width : {VectorWidth::k512, VectorWidth::k256, VectorWidth::kNone}) {
      const WidthGuard guard(width);
      for (int level : {1, 5, 7, 9, 14}) {
        for (size_t from : {size_t{0}, size_t{3}, size_t{13}}) {  // other alignments and tails
          std::vector<uint16_t> got = pixels;
          DarkenPixels(std::span(got).subspan(from), std::span(light).subspan(from), level,
                       *tables);
          for (size_t i = from; i < pixels.size(); ++i)
            ASSERT_EQ(got[i], tables->Table(DarkStep(level, light[i]))[pixels[i]])
                << "tables " << static_cast<int>(kind) << " width " << static_cast<int>(width)
                << " level " << level << " at " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vh
