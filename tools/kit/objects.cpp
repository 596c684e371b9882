// The map objects: trees, a pine, a bush, rocks, two houses, fences, a well, a lamp post and
// the portal between the town and the field.
// Each picture stands on its anchor cell (the bottom row of its footprint) and casts a shadow
// in the key colour 0x0421, which darkens the ground it falls on. The second library draws
// the same objects in winter (snow on roofs and branches).
#include <cmath>

#include "data/object_data_list.h"
#include "kit/generators.h"
#include "kit/kit_random.h"
#include "kit/paint.h"

namespace vh::kit {
namespace {

// One season's palette and the switch for snow. The colours are set by position and share one
// type, so a swapped pair still compiles; keep the order in both constants.
struct Season {
  Colour leaves, leaves_light, pine, roof1, roof2;
  bool snow;
};
constexpr Season kSummer = {Rgb8(40, 110, 40), Rgb8(110, 170, 70), Rgb8(30, 80, 50),
                            Rgb8(160, 60, 40), Rgb8(60, 80, 140),  false};
constexpr Season kWinter = {Rgb8(120, 70, 40), Rgb8(200, 130, 60), Rgb8(40, 70, 60),
                            Rgb8(120, 60, 50), Rgb8(70, 80, 120),  true};
constexpr Colour kSnow = Rgb8(240, 244, 252);
constexpr Colour kBark = Rgb8(100, 66, 40);

// Footprint in cells, then picture size and offset in pixels. The widths fit cells 32 pixels wide:
// house1 covers 4 cells, 128 pixels, and its 136-pixel picture at -4 hangs over by 4 on each side.
struct Spec {
  const char* name;
  int mask_w, mask_h, w, h, off_x, off_y;
};

// Adds an object; draw paints its picture; every mask byte is set unless mask says otherwise.
template <typename DrawFn>
void Add(TObjectDataList& library, const Spec& s, DrawFn draw, std::vector<uint8_t> mask = {}) {
  auto object = NewObjectData(s.name, s.mask_w, s.mask_h, s.w, s.h, s.off_x, s.off_y);
  draw(*object->Image);
  object->Mask = mask.empty() ? std::vector<uint8_t>(static_cast<size_t>(s.mask_w * s.mask_h), 1)
                              : std::move(mask);
  library.Add(std::move(object));
}

// Builds foliage from overlapping blobs. Each blob takes four random numbers and its snow takes
// none, so both seasons use up the sequence alike.
void Canopy(TOrv2Image& img, KitRandom& rnd, double cx, double cy, double rx, double ry,
            const Season& season, int blobs) {
  for (int i = 0; i < blobs; ++i) {
    // The square root spreads the centres evenly over the disc; a plain random radius would crowd
    // them in the middle.
    const double a = rnd.Unit() * 2 * M_PI, d = std::sqrt(rnd.Unit());
    const double x = cx + std::cos(a) * d * rx * 0.7, y = cy + std::sin(a) * d * ry * 0.7;
    const double r = 0.35 * std::min(rx, ry) * (0.7 + 0.6 * rnd.Unit());
    // The height term falls from 0.5 at the top edge to 0 at the bottom, so upper blobs take more
    // of the light colour; at cy it gives 0.25, to which the random term adds up to 0.3.
    const Colour c = season.leaves.Mix(season.leaves_light,
                                       0.5 * (1 - (y - cy + ry) / (2 * ry)) + 0.3 * rnd.Unit());
    Ellipse(img, x, y, r, r * 0.9, c);
    if (season.snow && y < cy) Ellipse(img, x - r * 0.2, y - r * 0.45, r * 0.6, r * 0.3, kSnow);
  }
}

void Tree(TOrv2Image& img, KitRandom& rnd, const Season& season, double canopy_ry, int blobs) {
  const double cx = img.Width() / 2.0;
  Line(img, cx, img.Height() - 8, cx, img.Height() * 0.45, 7, kBark);
  Line(img, cx, img.Height() * 0.6, cx + 9, img.Height() * 0.45, 3, kBark);
  Canopy(img, rnd, cx, canopy_ry + 2, cx - 3, canopy_ry, season, blobs);
  // Shadow fills only pixels that are still 0, so drawing it last leaves trunk and leaves
  // untouched.
  Shadow(img, cx + 12, img.Height() - 8, 20, 6);
}

void Pine(TOrv2Image& img, const Season& season) {
  const double cx = img.Width() / 2.0;
  const int h = img.Height();
  Line(img, cx, h - 8, cx, h - 24, 6, kBark);
  for (int layer = 0; layer < 4; ++layer) {
    // Layers start 18 rows apart and are 34 high, so each is painted over the last 16 rows of the
    // one above. The half-width aims at 10, 14, 18 and 22 pixels, but the h - 16 limit stops the
    // last layer at row 80, before it gets there.
    const double top = 4 + layer * 18, bottom = top + 34;
    for (int y = static_cast<int>(top); y < bottom && y < h - 16; ++y) {
      const double half = (y - top) / (bottom - top) * (10 + layer * 4);
      for (int x = static_cast<int>(cx - half); x <= cx + half; ++x) {
        // Light falls from about 1.2 at the left edge to 0.2 at the right. The + 1 keeps the
        // division valid on the tip row, where half is 0.
        const double light = 0.7 + 0.5 * (cx - x) / (half + 1);
        Colour c = season.pine.Scaled(light);
        // x % 3 makes the snow 5, 6 or 7 rows deep by column, which gives it a ragged lower edge.
        if (season.snow && y - top < 5 + (x % 3)) c = kSnow;
        img.SetPixel(x, y, Pixel(c));
      }
    }
  }
  Shadow(img, cx + 10, h - 8, 16, 5);
}

void Rock(TOrv2Image& img, KitRandom& rnd, const Season& season) {
  const double cx = img.Width() / 2.0, cy = img.Height() * 0.6;
  const Colour grey = Rgb8(128, 124, 118);
  Shadow(img, cx + 6, img.Height() - 6, img.Width() * 0.45, 5);
  Ellipse(img, cx, cy, img.Width() * 0.42, img.Height() * 0.38, grey);
  for (int i = 0; i < 4; ++i)
    Ellipse(img, cx + (rnd.Unit() - 0.5) * img.Width() * 0.4, cy + (rnd.Unit() - 0.6) * 8,
            img.Width() * 0.18, img.Height() * 0.16, grey.Scaled(0.8 + 0.3 * rnd.Unit()));
  if (season.snow) Ellipse(img, cx - 2, cy - img.Height() * 0.25, img.Width() * 0.3, 3, kSnow);
}

void House(TOrv2Image& img, const Colour& roof, const Colour& wall, bool snow) {
  const int w = img.Width(), h = img.Height();
  // Measured from the bottom, so the wall is 60 rows high in both houses and a taller picture only
  // gets a taller roof: the wall starts at row 66 in house1 and 58 in house2.
  const int wall_top = h - 62, base = h - 2;
  Shadow(img, w * 0.6, base - 4, w * 0.5, 8);
  // Front wall with timber frame, door and two windows.
  Fill(img, 6, wall_top, w - 12, base - wall_top, Pixel(wall));
  for (int x = 6; x < w - 6; x += 28) Fill(img, x, wall_top, 4, base - wall_top, Pixel(kBark));
  Fill(img, 6, wall_top, w - 12, 4, Pixel(kBark));
  Fill(img, 6, base - 4, w - 12, 4, Pixel(kBark.Scaled(0.8)));
  const int door_x = w / 2 - 10;
  Fill(img, door_x, base - 34, 20, 30, Pixel(kBark.Scaled(0.7)));
  Frame(img, door_x, base - 34, 20, 30, Pixel(kBark.Scaled(0.4)));
  Plot(img, door_x + 15, base - 19, Pixel(Rgb8(230, 200, 80)));
  for (int side = 0; side < 2; ++side) {
    const int wx = side ? w - 40 : 18;
    Fill(img, wx, wall_top + 14, 20, 16, Pixel(Rgb8(250, 220, 120)));
    Frame(img, wx, wall_top + 14, 20, 16, Pixel(kBark.Scaled(0.5)));
    Fill(img, wx + 9, wall_top + 14, 2, 16, Pixel(kBark.Scaled(0.5)));
  }
  // Roof: a trapezoid of shingle rows.
  for (int y = 0; y < wall_top + 4; ++y) {
    const double t = y / static_cast<double>(wall_top + 4);
    const int inset = static_cast<int>((1 - t) * w * 0.3);
    for (int x = inset; x < w - inset; ++x) {
      Colour c = roof.Scaled(0.75 + 0.35 * t);
      // Every eighth row is a dark seam, and joints come every 12 pixels, shifted by 6 from one
      // shingle row to the next like brickwork.
      if (y % 8 == 0 || ((x + (y / 8) * 6) % 12 == 0)) c = c.Scaled(0.7);
      // Snow replaces the shingle colour, so this must follow the seams. In house1 it covers rows
      // 0 to 32 fully, then only the row below each seam: 33, 41, 49 and so on.
      if (snow && (y < wall_top * 0.5 || y % 8 == 1)) c = kSnow.Scaled(0.9 + 0.1 * t);
      img.SetPixel(x, y, Pixel(c));
    }
  }
  // Chimney.
  Fill(img, w - w / 3, 2, 10, 18, Pixel(Rgb8(120, 70, 60)));
}

void Fence(TOrv2Image& img, bool horizontal, bool snow) {
  const Colour wood = Rgb8(150, 110, 60);
  if (horizontal) {
    for (int x : {2, 26}) Fill(img, x, 2, 4, 20, Pixel(wood.Scaled(0.8)));
    Fill(img, 0, 6, 32, 3, Pixel(wood));
    Fill(img, 0, 14, 32, 3, Pixel(wood));
    if (snow) Fill(img, 0, 5, 32, 1, Pixel(kSnow));
    Shadow(img, 18, 22, 16, 2);
  } else {
    Fill(img, 4, 0, 4, 40, Pixel(wood));
    for (int y : {4, 20, 36}) Fill(img, 2, y, 8, 3, Pixel(wood.Scaled(0.75)));
    if (snow) Fill(img, 4, 0, 4, 2, Pixel(kSnow));
    Shadow(img, 9, 38, 3, 2);
  }
}

void Well(TOrv2Image& img, bool snow) {
  const Colour stone = Rgb8(140, 136, 130);
  Shadow(img, 40, 50, 26, 5);
  Ellipse(img, 32, 40, 26, 12, stone);
  // Flat water inside a shaded rim. Its centre is 4 rows higher than the stone's, so the front rim
  // shows about 9 rows and the back only 1.
  Ellipse(img, 32, 36, 20, 7, Rgb8(20, 40, 80), false);
  Line(img, 10, 38, 10, 6, 4, kBark);
  Line(img, 54, 38, 54, 6, 4, kBark);
  Line(img, 6, 6, 58, 6, 4, kBark.Scaled(0.8));
  Line(img, 32, 6, 32, 24, 1, Rgb8(200, 190, 160));
  Fill(img, 28, 24, 8, 6, Pixel(Rgb8(120, 90, 50)));
  if (snow) Fill(img, 6, 3, 52, 2, Pixel(kSnow));
}

void Lamp(TOrv2Image& img) {
  Shadow(img, 12, 60, 8, 3);
  Fill(img, 7, 14, 3, 46, Pixel(Rgb8(50, 50, 60)));
  Fill(img, 4, 58, 9, 4, Pixel(Rgb8(60, 60, 70)));
  Ellipse(img, 8.5, 9, 6, 7, Rgb8(255, 230, 120));
  Frame(img, 2, 2, 13, 14, Pixel(Rgb8(40, 40, 50)));
}

// A ring of four standing stones around a violet glow, lying flat on the ground (its mask
// covers nothing: the cell stays walkable and see-through).
void Portal(TOrv2Image& img, bool snow) {
  const double cx = img.Width() / 2.0, cy = img.Height() - 12.0;
  Ellipse(img, cx, cy, 22, 10, Rgb8(70, 30, 120));
  Ellipse(img, cx, cy, 18, 8, Rgb8(140, 70, 210));
  Ellipse(img, cx, cy, 12, 5, Rgb8(200, 150, 250));
  Ellipse(img, cx, cy, 5, 2, Rgb8(250, 240, 255));
  const Colour stone = Rgb8(84, 80, 96);
  for (const auto& [sx, sy] : {std::pair{-20.0, -2.0}, {20.0, -2.0}, {-9.0, -9.0}, {9.0, -9.0}}) {
    const int x = static_cast<int>(cx + sx) - 2, base = static_cast<int>(cy + sy);
    Shadow(img, x + 6, base, 4, 2);
    Fill(img, x, base - 14, 5, 14, Pixel(stone));
    Fill(img, x, base - 14, 2, 14, Pixel(stone.Scaled(1.2)));
    if (snow) Fill(img, x, base - 15, 5, 2, Pixel(kSnow));
  }
  // Motes rising from the glow.
  for (const auto& [mx, my] : {std::pair{-6, -16}, {4, -22}, {-1, -28}, {8, -13}})
    Plot(img, static_cast<int>(cx) + mx, static_cast<int>(cy) + my, Pixel(Rgb8(230, 200, 255)));
}

TObjectDataList BuildObjects(const Season& season) {
  KitRandom rnd("objects");
  TObjectDataList lib;
  Add(lib, {"tree1", 1, 1, 64, 96, -16, -70}, [&](TOrv2Image& i) { Tree(i, rnd, season, 30, 40); });
  Add(lib, {"tree2", 1, 1, 56, 88, -12, -62}, [&](TOrv2Image& i) { Tree(i, rnd, season, 24, 28); });
  Add(lib, {"pine", 1, 1, 48, 96, -8, -70}, [&](TOrv2Image& i) { Pine(i, season); });
  Add(lib, {"bush", 1, 1, 40, 32, -4, -12}, [&](TOrv2Image& i) {
    Canopy(i, rnd, 20, 17, 17, 11, season, 14);
    Shadow(i, 24, 28, 16, 3);
  });
  Add(lib, {"rock1", 1, 1, 36, 28, -2, -8}, [&](TOrv2Image& i) { Rock(i, rnd, season); });
  Add(lib, {"rock2", 2, 1, 64, 40, 0, -18}, [&](TOrv2Image& i) { Rock(i, rnd, season); });
  Add(lib, {"house1", 4, 3, 136, 128, -4, -102},
      [&](TOrv2Image& i) { House(i, season.roof1, Rgb8(220, 200, 160), season.snow); });
  Add(lib, {"house2", 3, 3, 104, 120, -4, -94},
      [&](TOrv2Image& i) { House(i, season.roof2, Rgb8(200, 190, 180), season.snow); });
  Add(lib, {"fenceh", 1, 1, 32, 24, 0, -4}, [&](TOrv2Image& i) { Fence(i, true, season.snow); });
  Add(lib, {"fencev", 1, 1, 12, 40, 10, -20}, [&](TOrv2Image& i) { Fence(i, false, season.snow); });
  Add(lib, {"well", 2, 1, 64, 56, 0, -32}, [&](TOrv2Image& i) { Well(i, season.snow); });
  Add(lib, {"lamp", 1, 1, 16, 64, 8, -44}, [&](TOrv2Image& i) { Lamp(i); });
  Add(lib, {"portal", 1, 1, 48, 48, -8, -32}, [&](TOrv2Image& i) { Portal(i, season.snow); }, {0});
  return lib;
}

void SheetOf(KitContext& kit, std::string_view name, const TObjectDataList& lib) {
  std::vector<const TOrv2Image*> images;
  for (int32_t i = 0; i < lib.Count(); ++i) images.push_back(lib.GetObject(i)->Image.get());
  kit.out.Sheet(name, images);
}

}  // namespace

// Both libraries list the same objects in the same order, so an index means the same object in
// either.
void WriteObjectLibraries(KitContext& kit) {
  const TObjectDataList summer = BuildObjects(kSummer);
  kit.out.PutData("qdobj.obj", WriteObjectLibrary(summer));
  SheetOf(kit, "qdobj", summer);
  const TObjectDataList winter = BuildObjects(kWinter);
  kit.out.PutData("qdobj2.obj", WriteObjectLibrary(winter));
  SheetOf(kit, "qdobj2", winter);
}

}  // namespace vh::kit
