// The vector drawing paths against plain per-pixel implementations of the same rules, kept
// here: every lighten input exhaustively, keyed copies and light minimums on random pictures,
// sizes and placements (so that clipping, row tails and the vector widths all take part).
// Each runs with every vector width the processor has (512-bit, 256-bit, 128-bit and none).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "gfx/dark_tables.h"
#include "gfx/orv2_image.h"
#include "gfx/orv_image.h"
#include "pixel_format_guard.h"

namespace vh {
namespace {

// The widest vectors the drawing operations take now.
VectorWidth WidthInUse() {
  return Avx512Active() ? VectorWidth::k512 : ActiveVectorWidth();
}

// Every vector width the processor has, narrowest last; the widest is restored afterwards.
std::vector<VectorWidth> Widths() {
  std::vector<VectorWidth> widths;
  for (VectorWidth w :
       {VectorWidth::k512, VectorWidth::k256, VectorWidth::k128, VectorWidth::kNone}) {
    LimitVectorWidth(w);
    if (WidthInUse() == w) widths.push_back(w);
  }
  LimitVectorWidth(VectorWidth::k512);
  return widths;
}

struct WidthGuard {
  explicit WidthGuard(VectorWidth w) { LimitVectorWidth(w); }
  ~WidthGuard() { LimitVectorWidth(VectorWidth::k512); }
  WidthGuard(const WidthGuard&) = delete;
  WidthGuard& operator=(const WidthGuard&) = delete;
};

// Runs body once per vector width, traced with the width.
template <typename F>
void ForEachWidth(F body) {
  for (VectorWidth w : Widths()) {
    SCOPED_TRACE(::testing::Message() << "vector width " << static_cast<int>(w));
    WidthGuard guard(w);
    body();
  }
}

// The clipped placement of a w x h source at (x, y) in a tw x th target, one pixel at a time.
template <typename F>
void ForEachPlaced(int32_t x, int32_t y, int32_t w, int32_t h, int32_t tw, int32_t th, F f) {
  for (int32_t sy = 0; sy < h; ++sy)
    for (int32_t sx = 0; sx < w; ++sx) {
      const int32_t tx = x + sx, ty = y + sy;
      if (tx >= 0 && ty >= 0 && tx < tw && ty < th) f(sx, sy, tx, ty);
    }
}

void ReferenceLighten(TOrv2Image& target, const TOrv2Image& src, int32_t x, int32_t y,
                      int32_t percent) {
  const int p = std::clamp(percent, 0, 100);
  const int q = 100 - p;
  ForEachPlaced(x, y, src.Width(), src.Height(), target.Width(), target.Height(),
                [&](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
                  const uint16_t s = src.Pixel(sx, sy);
                  if (s == src.TransparentColor() || s == 0x001F) return;
                  const Rgb5 dc = target.UnpackColor(target.Pixel(tx, ty));
                  const Rgb5 sc = target.UnpackColor(s);
                  auto mix = [p, q](int d, int v) { return v > d ? (d * p + v * q) / 100 : d; };
                  target.SetPixel(
                      tx, ty, target.PackColor(mix(dc.R, sc.R), mix(dc.G, sc.G), mix(dc.B, sc.B)));
                });
}

void ReferenceKeyed(TOrv2Image& target, const TOrv2Image& src, int32_t x, int32_t y, uint16_t key,
                    const std::vector<uint16_t>& table) {
  ForEachPlaced(x, y, src.Width(), src.Height(), target.Width(), target.Height(),
                [&](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
                  const uint16_t s = src.Pixel(sx, sy);
                  if (s == src.TransparentColor()) return;
                  target.SetPixel(tx, ty, s == key ? table[target.Pixel(tx, ty)] : s);
                });
}

// A plain byte grid with the rule of DrawMin.
struct ByteGrid {
  int32_t w, h;
  std::vector<uint8_t> v;
  void Min(const TOrvImage& src, int32_t x, int32_t y) {
    ForEachPlaced(x, y, src.Width(), src.Height(), w, h,
                  [&](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
                    uint8_t& d = v[static_cast<size_t>(ty) * w + tx];
                    d = std::min(d, src.Pixel(sx, sy));
                  });
  }
};

void ExpectSame(const TOrv2Image& a, const TOrv2Image& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "at " << x << ", " << y;
}

void ExpectSame(const TOrvImage& a, const ByteGrid& b) {
  ASSERT_EQ(a.Width(), b.w);
  for (int32_t y = 0; y < b.h; ++y)
    for (int32_t x = 0; x < b.w; ++x)
      ASSERT_EQ(a.Pixel(x, y), b.v[static_cast<size_t>(y) * b.w + x]) << "at " << x << ", " << y;
}

// Every (target, source) pair of 5-bit components in every channel at every percent, in both
// layouts; the target pixels also carry the bit outside the fields, which a blend drops.
TEST(DrawEquivalence, LightenEveryComponentPairAndPercent) {
  ForEachWidth([&] {
    for (const bool is555 : {true, false}) {
      SCOPED_TRACE(is555 ? "5-5-5" : "5-6-5");
      PixelFormatGuard format(is555);
      TOrv2Image src(1024, 1), target(1024, 1);
      src.SetTransparentColor(0xFFFFFFFF);  // none: every source pixel takes part but 0x001F
      std::vector<uint16_t> before(1024);
      for (int k = 0; k < 1024; ++k) {
        // Channel c sees pair (k * m_c + a_c) mod 1024: odd multipliers make each a permutation.
        const int r = k, g = (k * 7 + 3) % 1024, b = (k * 13 + 5) % 1024;
        const uint16_t extra = is555 ? 0x8000 : 0x0020;
        before[k] = target.PackColor(r >> 5, g >> 5, b >> 5) | (k % 3 == 0 ? extra : 0);
        src.SetPixel(k, 0, target.PackColor(r & 31, g & 31, b & 31) | (k % 5 == 0 ? extra : 0));
      }
      for (int32_t percent = -5; percent <= 105; ++percent) {
        SCOPED_TRACE(percent);
        TOrv2Image want(1024, 1);
        for (int k = 0; k < 1024; ++k) {
          target.SetPixel(k, 0, before[k]);
          want.SetPixel(k, 0, before[k]);
        }
        target.DrawLighten(&src, 0, 0, percent);
        ReferenceLighten(want, src, 0, 0, percent);
        ExpectSame(target, want);
      }
    }
  });
}

TEST(DrawEquivalence, LightenRandomPicturesAndPlacements) {
  ForEachWidth([&] {
    std::mt19937 rng(7);
    for (const bool is555 : {true, false}) {
      PixelFormatGuard format(is555);
      for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int32_t w = static_cast<int32_t>(rng() % 45) + 1,
                      h = static_cast<int32_t>(rng() % 9) + 1;
        TOrv2Image src(w, h), target(40, 12);
        const uint32_t transparent_choices[] = {0, 0x001F, 0x1234, 0x10000};
        src.SetTransparentColor(transparent_choices[rng() % 4]);
        for (int32_t y = 0; y < src.Height(); ++y)
          for (int32_t x = 0; x < src.Width(); ++x) {
            const uint32_t pick = rng() % 8;
            src.SetPixel(x, y,
                         pick == 0   ? 0
                         : pick == 1 ? 0x001F
                         : pick == 2 ? 0x1234
                                     : static_cast<uint16_t>(rng()));
          }
        for (int32_t y = 0; y < target.Height(); ++y)
          for (int32_t x = 0; x < target.Width(); ++x)
            target.SetPixel(x, y, static_cast<uint16_t>(rng()));
        TOrv2Image want(40, 12);
        for (int32_t y = 0; y < target.Height(); ++y)
          for (int32_t x = 0; x < target.Width(); ++x) want.SetPixel(x, y, target.Pixel(x, y));
        const int32_t x = static_cast<int32_t>(rng() % 70) - 30,
                      y = static_cast<int32_t>(rng() % 20) - 6;
        const int32_t percent = static_cast<int32_t>(rng() % 111) - 5;
        target.DrawLighten(&src, x, y, percent);
        ReferenceLighten(want, src, x, y, percent);
        ExpectSame(target, want);
      }
    }
  });
}

// A shading table of the field form (each colour field mapped on its own, the top bit set)
// with its fields.
struct FieldFormShade {
  FieldFormShade() : table(65536) {
    DarkTable split_from;
    for (uint32_t p = 0; p < 65536; ++p) {
      const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
      split_from[p] = table[p] =
          static_cast<uint16_t>(0x8000 | ((r / 2) << 10) | (((g * 5 + 3) & 31) << 5) | (31 - b));
    }
    fields = SplitIntoFields(split_from);
  }
  std::vector<uint16_t> table;
  FieldTables fields;
};

TEST(DrawEquivalence, KeyedRandomPicturesAndPlacements) {
  ForEachWidth([&] {
    std::mt19937 rng(11);
    std::vector<uint16_t> random_table(65536);
    for (auto& entry : random_table) entry = static_cast<uint16_t>(rng());
    const FieldFormShade shade;
    ASSERT_TRUE(shade.fields.split);
    for (int round = 0; round < 400; ++round) {
      SCOPED_TRACE(round);
      // Every other round shades through a table of the field form, given with its fields.
      const bool split = round % 4 >= 2;
      const std::vector<uint16_t>& table = split ? shade.table : random_table;
      const std::span<const uint16_t, 65536> view(table.data(), 65536);
      const int32_t w = static_cast<int32_t>(rng() % 45) + 1,
                    h = static_cast<int32_t>(rng() % 9) + 1;
      TOrv2Image src(w, h), target(40, 12);
      const uint16_t key = round % 2 == 0 ? 0x0421 : 0x56B5;
      // Transparent none, 0, and equal to the key (the transparent rule comes first).
      const uint32_t transparent_choices[] = {0, 0x10000, key};
      src.SetTransparentColor(transparent_choices[rng() % 3]);
      const int density = static_cast<int>(rng() % 4);  // 0: no key pixel at all
      for (int32_t y = 0; y < src.Height(); ++y)
        for (int32_t x = 0; x < src.Width(); ++x) {
          const uint32_t pick = rng() % 16;
          src.SetPixel(x, y,
                       pick < static_cast<uint32_t>(density) * 2 ? key
                       : pick < 10                               ? 0
                                                                 : static_cast<uint16_t>(rng()));
        }
      for (int32_t y = 0; y < target.Height(); ++y)
        for (int32_t x = 0; x < target.Width(); ++x)
          target.SetPixel(x, y, static_cast<uint16_t>(rng()));
      TOrv2Image want(40, 12);
      for (int32_t y = 0; y < target.Height(); ++y)
        for (int32_t x = 0; x < target.Width(); ++x) want.SetPixel(x, y, target.Pixel(x, y));
      const int32_t x = static_cast<int32_t>(rng() % 70) - 30,
                    y = static_cast<int32_t>(rng() % 20) - 6;
      target.DrawKeyed(&src, x, y, key, view, split ? &shade.fields : nullptr);
      ReferenceKeyed(want, src, x, y, key, table);
      ExpectSame(target, want);
    }
  });
}

// Pictures mostly of the key (shaded groups take the gathered table entries), with targets
// that include 0xFFFF, the table's last entry, and rows long enough for several groups.
TEST(DrawEquivalence, KeyedMostlyKeyAndTheLastTableEntry) {
  ForEachWidth([&] {
    std::mt19937 rng(17);
    std::vector<uint16_t> random_table(65536);
    for (auto& entry : random_table) entry = static_cast<uint16_t>(rng());
    const FieldFormShade shade;
    for (int round = 0; round < 200; ++round) {
      SCOPED_TRACE(round);
      const bool split = round % 4 >= 2;
      const std::vector<uint16_t>& table = split ? shade.table : random_table;
      const std::span<const uint16_t, 65536> view(table.data(), 65536);
      const int32_t w = static_cast<int32_t>(rng() % 80) + 1,
                    h = static_cast<int32_t>(rng() % 6) + 1;
      TOrv2Image src(w, h), target(70, 10);
      const uint16_t key = round % 2 == 0 ? 0x56B5 : 0xFFFF;
      const uint32_t transparent_choices[] = {0, 0x10000, key};
      src.SetTransparentColor(transparent_choices[rng() % 3]);
      const uint32_t others = rng() % 9;  // of 16: pixels that are not the key
      for (int32_t y = 0; y < src.Height(); ++y)
        for (int32_t x = 0; x < src.Width(); ++x)
          src.SetPixel(x, y,
                       rng() % 16 >= others ? key
                       : rng() % 2 == 0     ? 0
                                            : static_cast<uint16_t>(rng()));
      TOrv2Image want(70, 10);
      for (int32_t y = 0; y < target.Height(); ++y)
        for (int32_t x = 0; x < target.Width(); ++x) {
          const uint16_t v = rng() % 4 == 0 ? 0xFFFF : static_cast<uint16_t>(rng());
          target.SetPixel(x, y, v);
          want.SetPixel(x, y, v);
        }
      const int32_t x = static_cast<int32_t>(rng() % 110) - 40,
                    y = static_cast<int32_t>(rng() % 14) - 4;
      target.DrawKeyed(&src, x, y, key, view, split ? &shade.fields : nullptr);
      ReferenceKeyed(want, src, x, y, key, table);
      ExpectSame(target, want);
    }
  });
}

// Row widths around the vector groups (8, 16 and 32 pixels), placed wholly inside and across
// each edge of the target, with pictures all of the key, the key with transparent holes, and
// the key with copied pixels, through a table that splits into fields and one that does not.
TEST(DrawEquivalence, KeyedGroupEdgesAndClipping) {
  ForEachWidth([&] {
    std::mt19937 rng(23);
    std::vector<uint16_t> random_table(65536);
    for (auto& entry : random_table) entry = static_cast<uint16_t>(rng());
    const FieldFormShade shade;
    constexpr uint16_t kKey = 0x56B5;
    constexpr int32_t kTargetW = 100, kTargetH = 6;
    enum class Fill { kAllKey, kKeyWithHoles, kKeyWithCopies };
    for (const int32_t w : {1, 7, 15, 17, 31, 32, 33, 63, 64, 65, 97}) {
      // Inside, across the left, right, top and bottom edges, and over all four at once.
      const int32_t places[][2] = {{1, 1},  {-5, 1}, {kTargetW - w / 2 - 1, 2},
                                   {3, -2}, {2, 4},  {-3, -1}};
      for (const auto& place : places) {
        for (const Fill fill : {Fill::kAllKey, Fill::kKeyWithHoles, Fill::kKeyWithCopies}) {
          for (const bool split : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "width " << w << " at " << place[0] << ", " << place[1] << " fill "
                         << static_cast<int>(fill) << (split ? " split" : " not split"));
            const std::vector<uint16_t>& table = split ? shade.table : random_table;
            TOrv2Image src(w, 4), target(kTargetW, kTargetH), want(kTargetW, kTargetH);
            for (int32_t y = 0; y < src.Height(); ++y)
              for (int32_t x = 0; x < w; ++x) {
                const bool other = (x * 7 + y * 3) % 5 == 0;
                src.SetPixel(x, y,
                             fill == Fill::kAllKey || !other ? kKey
                             : fill == Fill::kKeyWithHoles   ? 0
                                                             : static_cast<uint16_t>(rng() | 1));
              }
            for (int32_t y = 0; y < kTargetH; ++y)
              for (int32_t x = 0; x < kTargetW; ++x) {
                const uint16_t v = x % 9 == 0 ? 0xFFFF : static_cast<uint16_t>(rng());
                target.SetPixel(x, y, v);
                want.SetPixel(x, y, v);
              }
            target.DrawKeyed(&src, place[0], place[1], kKey,
                             std::span<const uint16_t, 65536>(table.data(), 65536),
                             split ? &shade.fields : nullptr);
            ReferenceKeyed(want, src, place[0], place[1], kKey, table);
            ExpectSame(target, want);
          }
        }
      }
    }
  });
}

// One FieldTables changed in place between draws (as a darkening table reloaded or changed): each
// draw shades through the fields it is given then, not through those of an earlier draw.
TEST(DrawEquivalence, KeyedFollowsFieldsChangedInPlace) {
  ForEachWidth([&] {
    const FieldFormShade shade;
    DarkTable first, second;
    std::copy(shade.table.begin(), shade.table.end(), first.begin());
    for (uint32_t p = 0; p < 65536; ++p) {
      const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
      second[p] = static_cast<uint16_t>(0x8000 | (r / 3) << 10 | ((g * 7 + 1) & 31) << 5 | b / 2);
    }
    TOrv2Image src(48, 3);
    src.Clear(0x56B5);
    src.SetPixel(20, 1, 0x1234);
    FieldTables fields;  // one object, its contents replaced before each draw
    for (const DarkTable* table : {&first, &second, &first}) {
      fields = SplitIntoFields(*table);
      ASSERT_TRUE(fields.split);
      TOrv2Image target(64, 5), want(64, 5);
      for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 64; ++x) {
          const auto v = static_cast<uint16_t>(x * 977 + y * 131);
          target.SetPixel(x, y, v);
          want.SetPixel(x, y, v);
        }
      target.DrawKeyed(&src, 5, 1, 0x56B5, *table, &fields);
      ReferenceKeyed(want, src, 5, 1, 0x56B5, std::vector<uint16_t>(table->begin(), table->end()));
      ExpectSame(target, want);
    }
  });
}

void ReferenceTransparent(TOrv2Image& target, const TOrv2Image& src, int32_t x, int32_t y) {
  ForEachPlaced(x, y, src.Width(), src.Height(), target.Width(), target.Height(),
                [&](int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
                  const uint16_t s = src.Pixel(sx, sy);
                  if (s != src.TransparentColor()) target.SetPixel(tx, ty, s);
                });
}

// Transparent draws of pictures from almost empty to fully opaque, with short and long runs,
// drawn fresh (no cached runs) and with the runs cached (copied when they pay), at
// random placements, into targets wider than the vectors and narrower.
TEST(DrawEquivalence, TransparentRandomPicturesAndPlacements) {
  ForEachWidth([&] {
    std::mt19937 rng(13);
    for (int round = 0; round < 400; ++round) {
      SCOPED_TRACE(round);
      const int32_t w = static_cast<int32_t>(rng() % 90) + 1,
                    h = static_cast<int32_t>(rng() % 9) + 1;
      const int32_t tw = round % 4 == 0 ? 12 : 70, th = 12;
      TOrv2Image src(w, h), target(tw, th);
      const uint16_t key = round % 3 == 0 ? 0x7C1F : 0;
      src.SetTransparentColor(key);
      const uint32_t opaque = rng() % 17;  // in sixteenths
      const uint32_t run = rng() % 3 == 0 ? 40 : 3;
      for (int32_t y = 0; y < src.Height(); ++y) {
        bool on = rng() % 16 < opaque;
        for (int32_t x = 0; x < src.Width(); ++x) {
          if (rng() % run == 0) on = rng() % 16 < opaque;
          src.SetPixel(x, y, on ? static_cast<uint16_t>(rng() | 1) : key);
        }
      }
      for (int32_t y = 0; y < th; ++y)
        for (int32_t x = 0; x < tw; ++x) target.SetPixel(x, y, static_cast<uint16_t>(rng()));
      TOrv2Image want(tw, th);
      for (int32_t y = 0; y < th; ++y)
        for (int32_t x = 0; x < tw; ++x) want.SetPixel(x, y, target.Pixel(x, y));
      for (int draw = 0; draw < 3; ++draw) {
        if (draw == 1) src.PrepareSpans();  // first fresh, then with the runs cached
        const int32_t x = static_cast<int32_t>(rng() % (tw + w + 20)) - w - 10,
                      y = static_cast<int32_t>(rng() % 20) - 6;
        target.Draw(&src, x, y, true);
        ReferenceTransparent(want, src, x, y);
        ExpectSame(target, want);
      }
    }
  });
}

// Sequences of minimums after a Clear, after writable access and with stamps changed between
// uses (their cached row spans must follow), against the plain rule.
TEST(DrawEquivalence, MinRandomStampsAndSequences) {
  ForEachWidth([&] {
    std::mt19937 rng(3);
    for (int round = 0; round < 200; ++round) {
      SCOPED_TRACE(round);
      TOrvImage target(100, 40);
      ByteGrid want{target.Width(), target.Height(), {}};
      want.v.assign(static_cast<size_t>(want.w) * want.h, 0);
      const int start = static_cast<int>(rng() % 3);
      if (start == 1) {  // a cleared map, as the scene's
        const uint8_t value = static_cast<uint8_t>(rng() % 9);
        target.Clear(value);
        std::fill(want.v.begin(), want.v.end(), value);
      } else if (start == 2) {  // arbitrary bytes written directly
        uint8_t* bits = target.Bits();
        for (size_t i = 0; i < want.v.size(); ++i)
          bits[i] = want.v[i] = static_cast<uint8_t>(rng());
      }
      const int32_t sw = static_cast<int32_t>(rng() % 90) + 1,
                    sh = static_cast<int32_t>(rng() % 30) + 1;
      TOrvImage stamp(sw, sh);
      for (int step = 0; step < 6; ++step) {
        if (step % 3 == 0) {  // (re)paint the stamp: radial-ish with a fully dark border
          uint8_t* bits = stamp.Bits();
          const int dark = static_cast<int>(rng() % 10);
          for (int32_t y = 0; y < stamp.Height(); ++y)
            for (int32_t x = 0; x < stamp.Width(); ++x) {
              const int32_t dx = x - stamp.Width() / 2, dy = y - stamp.Height() / 2;
              const int32_t d2 = dx * dx + dy * dy;
              bits[y * stamp.Width() + x] = static_cast<uint8_t>(
                  rng() % 7 == 0 ? rng() % 256 : std::min<int32_t>(d2 / 16, dark));
            }
        }
        if (step == 4) {
          const uint8_t value = static_cast<uint8_t>(rng() % 9);
          stamp.Clear(value);
        }
        const int32_t x = static_cast<int32_t>(rng() % 180) - 80,
                      y = static_cast<int32_t>(rng() % 70) - 30;
        target.DrawMin(&stamp, x, y);
        want.Min(stamp, x, y);
        ExpectSame(target, want);
      }
    }
  });
}

// A stamp painted radial-ish with a border of dark (at or above most ceilings) and some random
// bytes, so that the lowering columns of its rows vary.
void PaintStamp(TOrvImage& stamp, std::mt19937& rng) {
  uint8_t* bits = stamp.Bits();
  const int dark = static_cast<int>(rng() % 10);
  for (int32_t y = 0; y < stamp.Height(); ++y)
    for (int32_t x = 0; x < stamp.Width(); ++x) {
      const int32_t dx = x - stamp.Width() / 2, dy = y - stamp.Height() / 2;
      bits[y * stamp.Width() + x] = static_cast<uint8_t>(
          rng() % 11 == 0 ? rng() % 256 : std::min<int32_t>((dx * dx + dy * dy) / 24, dark));
    }
}

TEST(DrawEquivalence, EveryVectorWidthOfTheProcessorIsRun) {
#if defined(__SSE2__)
  const std::vector<VectorWidth> widths = Widths();
  EXPECT_NE(std::find(widths.begin(), widths.end(), VectorWidth::k128), widths.end());
  EXPECT_NE(std::find(widths.begin(), widths.end(), VectorWidth::kNone), widths.end());
#endif
  EXPECT_EQ(WidthInUse(), Widths().front());  // the widest is in use by default
  // 512-bit paths only where the 256-bit ones can run too.
  if (Avx512Active()) {
    EXPECT_EQ(ActiveVectorWidth(), VectorWidth::k256);
  }
}

// Many stamps at once give the bytes of the stamps applied one after the other: random target
// sizes (narrower than a block, not a multiple of one, fewer rows than a band), stamps of
// several sizes (larger than the target too) partly or wholly outside, absent sources, the
// target as its own source, targets cleared, fresh or written directly, and crowds of stamps a
// few pixels apart (where most blocks are soon as low as any stamp can make them).
TEST(DrawEquivalence, MinManyEqualsStampByStamp) {
  ForEachWidth([&] {
    std::mt19937 rng(5);
    for (int round = 0; round < 150; ++round) {
      SCOPED_TRACE(round);
      const int32_t tw = static_cast<int32_t>(rng() % 330) + 1,
                    th = static_cast<int32_t>(rng() % 100) + 1;
      TOrvImage target(tw, th);
      ByteGrid want{target.Width(), target.Height(), {}};
      want.v.assign(static_cast<size_t>(want.w) * want.h, 0);
      const int start = static_cast<int>(rng() % 3);
      if (start == 1) {
        const uint8_t value = static_cast<uint8_t>(rng() % 9);
        target.Clear(value);
        std::fill(want.v.begin(), want.v.end(), value);
      } else if (start == 2) {
        uint8_t* bits = target.Bits();
        for (size_t i = 0; i < want.v.size(); ++i)
          bits[i] = want.v[i] = static_cast<uint8_t>(rng());
      }
      std::vector<std::unique_ptr<TOrvImage>> sources;
      for (int k = 0; k < 3; ++k) {
        sources.push_back(std::make_unique<TOrvImage>(static_cast<int32_t>(rng() % 170) + 1,
                                                      static_cast<int32_t>(rng() % 110) + 1));
        PaintStamp(*sources.back(), rng);
      }
      const bool self = round % 10 == 9;
      const bool crowd = round % 3 == 1;
      std::vector<TOrvImage::MinStamp> stamps;
      const int count = static_cast<int>(rng() % (crowd ? 90 : 40));
      const int32_t cx = static_cast<int32_t>(rng() % 400) - 120,
                    cy = static_cast<int32_t>(rng() % 150) - 50;
      for (int i = 0; i < count; ++i) {
        const uint32_t pick = rng() % 16;
        const TOrvImage* src = pick == 0           ? nullptr
                               : self && pick == 1 ? &target
                                                   : sources[pick % 3].get();
        if (crowd)
          stamps.push_back({src, cx + static_cast<int32_t>(rng() % 25) - 12,
                            cy + static_cast<int32_t>(rng() % 25) - 12});
        else
          stamps.push_back({src, static_cast<int32_t>(rng() % 560) - 200,
                            static_cast<int32_t>(rng() % 220) - 80});
      }
      if (self) {  // read while written: the stamps are applied in turn, as DrawMin does
        TOrvImage twin(tw, th);
        std::copy(want.v.begin(), want.v.end(), twin.Bits());
        if (start == 1) twin.Clear(want.v.empty() ? 0 : want.v[0]);
        for (TOrvImage::MinStamp& stamp : stamps) {
          if (stamp.src == &target) stamp.src = &twin;
          twin.DrawMin(stamp.src, stamp.x, stamp.y);
          if (stamp.src == &twin) stamp.src = &target;
        }
        target.DrawMinMany(stamps);
        ByteGrid twin_bytes{twin.Width(), twin.Height(), {}};
        for (int32_t y = 0; y < twin.Height(); ++y)
          for (int32_t x = 0; x < twin.Width(); ++x) twin_bytes.v.push_back(twin.Pixel(x, y));
        ExpectSame(target, twin_bytes);
        continue;
      }
      for (const TOrvImage::MinStamp& stamp : stamps)
        if (stamp.src != nullptr) want.Min(*stamp.src, stamp.x, stamp.y);
      target.DrawMinMany(stamps);
      ExpectSame(target, want);
      // A second batch on the now lowered target, with a source changed in between.
      PaintStamp(*sources[1], rng);
      for (TOrvImage::MinStamp& stamp : stamps) stamp.x += static_cast<int32_t>(rng() % 9) - 4;
      for (const TOrvImage::MinStamp& stamp : stamps)
        if (stamp.src != nullptr) want.Min(*stamp.src, stamp.x, stamp.y);
      target.DrawMinMany(stamps);
      ExpectSame(target, want);
    }
  });
}

// A stamp that is itself drawn into is read with its new bytes afterwards, by DrawMin and by
// DrawMinMany; band by band gives the bytes of the whole stamp.
TEST(DrawEquivalence, MinFollowsAStampDrawnIntoAndBandsMatchTheWhole) {
  ForEachWidth([&] {
    std::mt19937 rng(9);
    for (int round = 0; round < 40; ++round) {
      SCOPED_TRACE(round);
      TOrvImage stamp(60, 50), lower(60, 50);
      PaintStamp(stamp, rng);
      PaintStamp(lower, rng);
      TOrvImage a(100, 70), b(100, 70);
      a.Clear(7);
      b.Clear(7);
      ByteGrid want{a.Width(), a.Height(), std::vector<uint8_t>(100 * 70, 7)};
      const int32_t x = static_cast<int32_t>(rng() % 120) - 40,
                    y = static_cast<int32_t>(rng() % 90) - 30;
      a.DrawMin(&stamp, x, y);
      b.DrawMinMany(std::vector<TOrvImage::MinStamp>{{&stamp, x, y}});
      want.Min(stamp, x, y);
      stamp.DrawMin(&lower, static_cast<int32_t>(rng() % 20) - 10, 0);  // stamp's bytes drop
      a.DrawMin(&stamp, x + 3, y + 2);
      b.DrawMinMany(std::vector<TOrvImage::MinStamp>{{&stamp, x + 3, y + 2}});
      want.Min(stamp, x + 3, y + 2);
      ExpectSame(a, want);
      ExpectSame(b, want);
      TOrvImage banded(100, 70);
      banded.Clear(7);
      const int32_t band = static_cast<int32_t>(rng() % 12) + 1;
      for (int32_t row = -band; row < 80; row += band)
        banded.DrawMinRows(&stamp, x, y, row, row + band);
      TOrvImage whole(100, 70);
      whole.Clear(7);
      whole.DrawMin(&stamp, x, y);
      ByteGrid whole_bytes{100, 70, std::vector<uint8_t>(whole.Bits(), whole.Bits() + 7000)};
      ExpectSame(banded, whole_bytes);
    }
  });
}

}  // namespace
}  // namespace vh
