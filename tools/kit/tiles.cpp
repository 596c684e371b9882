// The tile libraries: grass, dirt road, water (blocks walking), stone floor and sand, each a
// few variants of 32 x 24 pixels made of wrapping noise so that neighbouring tiles join. The
// second library holds the same sets in winter colours, for the library-change message.
#include <cmath>

#include "data/tile_data_list.h"
#include "kit/generators.h"
#include "kit/kit_random.h"
#include "kit/paint.h"
#include "kit/town_layout.h"

namespace vh::kit {
namespace {

constexpr int kTileW = 32, kTileH = 24;

// One season's palette. The two tables below fill it by position, so a field added or moved here
// needs the same change in both.
struct GroundColours {
  Colour grass_dark, grass_light, flower;
  Colour dirt_dark, dirt_light;
  Colour water_deep, water_light;
  Colour stone, mortar;
  Colour sand_dark, sand_light;
};

constexpr GroundColours kSummer = {Rgb8(40, 96, 36),    Rgb8(88, 150, 60),   Rgb8(230, 220, 90),
                                   Rgb8(110, 78, 46),   Rgb8(160, 124, 80),  Rgb8(24, 56, 120),
                                   Rgb8(70, 130, 200),  Rgb8(150, 150, 140), Rgb8(80, 78, 70),
                                   Rgb8(190, 170, 110), Rgb8(230, 214, 150)};
constexpr GroundColours kWinter = {Rgb8(190, 200, 215), Rgb8(240, 244, 250), Rgb8(200, 60, 60),
                                   Rgb8(120, 112, 110), Rgb8(170, 164, 160), Rgb8(90, 120, 160),
                                   Rgb8(190, 220, 240), Rgb8(120, 124, 140), Rgb8(60, 62, 76),
                                   Rgb8(200, 200, 205), Rgb8(235, 235, 240)};

// Noise that wraps over one tile, so every variant joins every other (cell divides 32 and 24).
double TileNoise(uint32_t seed, int x, int y, int cell) {
  // The last two arguments give the tile's size in cells: 4 x 3 for cell 8, 8 x 6 for cell 4, 16 x
  // 12 for cell 2. With a cell that leaves a remainder the division would round down and the
  // pattern would not close at the edge.
  return ValueNoise(seed, x, y, cell, kTileW / cell, kTileH / cell);
}

void PaintGrass(TOrv2Image& t, const GroundColours& c, int variant, KitRandom& rnd) {
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      // The coarse layer has the fixed seed 11 and is the same in all variants; the fine layer's
      // seed changes with the variant. The weights add up to 1.
      const double n = 0.6 * TileNoise(11, x, y, 8) + 0.4 * TileNoise(12 + variant, x, y, 4);
      t.SetPixel(x, y, Pixel(c.grass_dark.Mix(c.grass_light, n)));
    }
  const int blades = 6 + rnd.Below(6);
  for (int i = 0; i < blades; ++i) {
    const int x = rnd.Range(1, kTileW - 2), y = rnd.Range(2, kTileH - 1);
    t.SetPixel(x, y, Pixel(c.grass_light.Mix({1, 1, 1}, 0.25)));
    t.SetPixel(x, y - 1, Pixel(c.grass_light));
  }
  // The grass set has 5 x 2 tiles, so these are variants 7, 8 and 9.
  if (variant >= 7) {  // a few variants carry flowers
    for (int i = 0; i < 3; ++i) {
      const int x = rnd.Range(2, kTileW - 3), y = rnd.Range(2, kTileH - 3);
      t.SetPixel(x, y, Pixel(c.flower));
      t.SetPixel(x + 1, y, Pixel(c.flower.Scaled(0.8)));
      t.SetPixel(x, y + 1, Pixel(c.flower.Scaled(0.8)));
    }
  }
}

void PaintDirt(TOrv2Image& t, const GroundColours& c, int variant, KitRandom& rnd) {
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const double n = 0.5 * TileNoise(21, x, y, 8) + 0.5 * TileNoise(22 + variant, x, y, 2);
      t.SetPixel(x, y, Pixel(c.dirt_dark.Mix(c.dirt_light, n)));
    }
  for (int i = 0; i < 4 + variant; ++i) {
    const int x = rnd.Range(1, kTileW - 3), y = rnd.Range(1, kTileH - 3);
    Ellipse(t, x + 1, y + 1, 1.2, 0.9, c.dirt_light.Mix({1, 1, 1}, 0.3));
  }
}

void PaintWater(TOrv2Image& t, const GroundColours& c, int variant) {
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      // Slanted waves that close at the tile's edges: 32 columns make one full period and 24 rows
      // make two of 12. The shift of 6.4 columns is a fifth of the period, which spreads the five
      // variants evenly over it. The result lies between 0 and 1.
      const double wave =
          0.5 + 0.5 * std::sin((x + variant * 6.4) * 2 * M_PI / 32.0 + y * 2 * M_PI / 12.0);
      const double n = 0.5 * TileNoise(31 + variant, x, y, 8) + 0.5 * wave;
      Colour col = c.water_deep.Mix(c.water_light, n * 0.8);
      if (wave > 0.93) col = col.Mix({1, 1, 1}, 0.4);  // glints on the wave crests
      t.SetPixel(x, y, Pixel(col));
    }
}

void PaintStone(TOrv2Image& t, const GroundColours& c, int variant) {
  // Slabs of 16 x 12 in a running bond; the mortar lines lie on the tile's edges so that
  // neighbouring tiles continue the pattern.
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const int row = y / 12;
      // The lower row is shifted by half a slab: upright mortar falls at x = 0 and 16 above, at 8
      // and 24 below. A lower slab thus crosses the tile's edge, with sx = 7 at x = 31 and sx = 8
      // at the next tile's x = 0.
      const int sx = (x + (row ? 8 : 0)) % 16, sy = y % 12;
      const bool mortar = sx == 0 || sy == 0;
      const double n = TileNoise(41 + variant, x, y, 4);
      // Slabs alternate between 0.85 and 1 in brightness. In the lower row the slab index is 0 for
      // x 0..7, 1 for 8..23 and 2 for 24..31; modulo 2 gives both outer halves the same shade, so
      // the slab across the edge matches.
      const double slab = 0.85 + 0.15 * ((x + (row ? 8 : 0)) / 16 % 2);
      Colour col = mortar ? c.mortar : c.stone.Scaled(slab * (0.85 + 0.25 * n));
      if (!mortar && (sx == 1 || sy == 1)) col = col.Mix({1, 1, 1}, 0.2);
      t.SetPixel(x, y, Pixel(col));
    }
}

void PaintSand(TOrv2Image& t, const GroundColours& c, int variant, KitRandom& rnd) {
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const double ripple = 0.5 + 0.5 * std::sin((x * 0.3 + y) * 2 * M_PI / 6.0);
      const double n = 0.6 * TileNoise(51 + variant, x, y, 4) + 0.4 * ripple;
      t.SetPixel(x, y, Pixel(c.sand_dark.Mix(c.sand_light, n)));
    }
  for (int i = 0; i < 3; ++i)
    t.SetPixel(rnd.Below(kTileW), rnd.Below(kTileH), Pixel(c.sand_dark.Scaled(0.7)));
}

// Paints the five sets in order from a single random sequence, so one more draw in a painter
// changes the random details painted after it. The draws do not depend on the colours.
TTileDataList BuildTiles(const GroundColours& colours, std::string_view seed) {
  KitRandom rnd(seed);
  TTileDataList library;
  for (int s = 0; s < kGroundSets; ++s) {
    auto set = NewTileSet(kTileGroup, static_cast<int16_t>(s), kGroundColumns[s], kGroundRows[s],
                          kTileW, kTileH);
    for (int i = 0; i < set->Tiles.Count(); ++i) {
      TOrv2Image& tile = *set->Tiles.GetImage(i);
      switch (s) {
        case kGrass:
          PaintGrass(tile, colours, i, rnd);
          break;
        case kDirt:
          PaintDirt(tile, colours, i, rnd);
          break;
        case kWater:
          PaintWater(tile, colours, i);
          break;
        case kStone:
          PaintStone(tile, colours, i);
          break;
        default:
          PaintSand(tile, colours, i, rnd);
          break;
      }
      // One flag per tile, the same for the whole set: 1 for water, 0 for the rest.
      set->Attributes[static_cast<size_t>(i)] = kGroundBlocks[s] ? 1 : 0;
    }
    library.Add(std::move(set));
  }
  return library;
}

// The list holds pointers into the library, which must stay alive until Sheet returns.
void SheetOf(KitContext& kit, std::string_view name, const TTileDataList& library) {
  std::vector<const TOrv2Image*> images;
  for (int32_t s = 0; s < library.Count(); ++s)
    for (int32_t i = 0; i < library.GetSet(s)->Tiles.Count(); ++i)
      images.push_back(library.GetSet(s)->Tiles.GetImage(i));
  kit.out.Sheet(name, images);
}

}  // namespace

void WriteTileLibraries(KitContext& kit) {
  const TTileDataList summer = BuildTiles(kSummer, "tiles");
  kit.out.PutData("qdtil.til", WriteTileLibrary(summer));
  SheetOf(kit, "qdtil", summer);
  // The same seed as for summer, so a tile keeps its set, number and shape and differs in colour
  // alone.
  const TTileDataList winter = BuildTiles(kWinter, "tiles");
  kit.out.PutData("qdtil2.til", WriteTileLibrary(winter));
  SheetOf(kit, "qdtil2", winter);
}

}  // namespace vh::kit
