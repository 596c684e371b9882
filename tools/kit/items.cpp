// Item.Atz (ground and inventory pictures, 24 x 24, centred on their anchor) and magic.Atz
// (spell icons, 40 x 40; image 0 is the empty slot the spell book shows for a free place).
#include <cmath>
#include <functional>
#include <vector>

#include "data/atz_writer.h"
#include "data/orv2_image_lib.h"
#include "kit/generators.h"
#include "kit/paint.h"

namespace vh::kit {
namespace {

using Draw = std::function<void(TOrv2Image&)>;

// The neck fills rows 4 to 8 and is painted after the bulb, whose top is at 15 - 7 = row 8, so the
// two join without a gap.
void Potion(TOrv2Image& i, const Colour& c) {
  Ellipse(i, 12, 15, 7, 7, c);
  Fill(i, 10, 4, 4, 5, Pixel(Rgb8(200, 220, 230)));
  Fill(i, 9, 2, 6, 2, Pixel(Rgb8(140, 100, 60)));
  Plot(i, 9, 12, Pixel({1, 1, 1}));
}

// len is the run along each axis, not the length of the blade: from (5, 19), a len of 10 ends at
// (15, 9) and 15 at (20, 4). A len of 19 would leave the 24 pixel picture at column 24.
void Blade(TOrv2Image& i, double len, const Colour& hilt) {
  Line(i, 5, 19, 5 + len, 19 - len, 2.5, Rgb8(215, 220, 235));
  // The guard's midpoint (6, 18) lies on the blade, and the guard is drawn later so that it covers
  // the blade there.
  Line(i, 3, 15, 9, 21, 2, hilt);
  Line(i, 2, 22, 5, 19, 2, Rgb8(110, 70, 40));
}

void Shield(TOrv2Image& i, const Colour& c, const Colour& rim) {
  for (int y = 3; y < 22; ++y) {
    // The sides are straight down to row 12, then half loses 0.9 per row. Row 21 still has half =
    // 0.9, which the casts turn into one pixel at column 11, so the tip never gets zero width.
    const double half = y < 12 ? 9 : 9 - (y - 12) * 0.9;
    Fill(i, static_cast<int>(12 - half), y, static_cast<int>(2 * half), 1,
         Pixel(c.Scaled(1 - y * 0.015)));
  }
  Frame(i, 3, 3, 18, 2, Pixel(rim));
  Line(i, 12, 5, 12, 20, 2, rim);
}

void Helmet(TOrv2Image& i, const Colour& c) {
  // The order matters: a whole ellipse is drawn, rows 13 to 20 are cleared to pixel value 0, and
  // the brim and nose piece go into the cleared area. Clearing later would wipe them out.
  Ellipse(i, 12, 13, 9, 9, c);
  Fill(i, 3, 13, 18, 8, 0);
  Fill(i, 3, 13, 18, 3, Pixel(c.Scaled(0.7)));
  Fill(i, 11, 13, 2, 7, Pixel(c.Scaled(0.8)));
}

void Armour(TOrv2Image& i, const Colour& c, bool chain) {
  Fill(i, 6, 5, 12, 16, Pixel(c));
  Fill(i, 2, 5, 5, 8, Pixel(c.Scaled(0.85)));
  Fill(i, 17, 5, 5, 8, Pixel(c.Scaled(0.85)));
  Fill(i, 10, 4, 4, 3, 0);
  // The comparison adds 1 to the first column on alternate dotted rows, which staggers the links:
  // row 6 starts at column 6, row 8 at column 7, row 10 at column 6 again.
  if (chain)
    for (int y = 6; y < 21; y += 2)
      for (int x = 6 + (y % 4 == 0); x < 18; x += 2) Plot(i, x, y, Pixel(c.Scaled(0.6)));
}

void Ring(TOrv2Image& i, const Colour& gem) {
  // The 64 small dots follow an outline of roughly 35 pixels, so they lie about half a pixel apart
  // and merge into a closed band. The stone comes last to cover the band's top at row 9.
  for (int a = 0; a < 64; ++a) {
    const double t = a * 2 * M_PI / 64;
    Ellipse(i, 12 + std::cos(t) * 6, 14 + std::sin(t) * 5, 1.3, 1.3, Rgb8(230, 190, 60), false);
  }
  Ellipse(i, 12, 8, 3, 3, gem);
}

void Gem(TOrv2Image& i, const Colour& c) {
  for (int y = 0; y < 14; ++y) {
    // The half width grows from 4 to 8 over the first five rows, peaks at 9 for y = 5 and shrinks
    // to 1 at y = 13. The same test, y < 5, gives the upper rows the full colour and the rest 0.7
    // of it.
    const int half = y < 5 ? 4 + y : 9 - (y - 5);
    Fill(i, 12 - half, 5 + y, 2 * half, 1, Pixel(c.Scaled(0.7 + 0.3 * (y < 5))));
  }
  Plot(i, 9, 7, Pixel({1, 1, 1}));
}

// A picture's place in this list is its image number, because Library adds the pictures in list
// order. Inserting or removing one in the middle renumbers those after it.
std::vector<Draw> ItemPictures() {
  return {
      [](TOrv2Image& i) {  // 0 bag
        Ellipse(i, 12, 14, 8, 8, Rgb8(160, 120, 70));
        Fill(i, 9, 4, 6, 4, Pixel(Rgb8(130, 95, 55)));
      },
      [](TOrv2Image& i) { Potion(i, Rgb8(220, 40, 40)); },  // 1 LIFE DRUG
      [](TOrv2Image& i) { Potion(i, Rgb8(50, 80, 230)); },  // 2 MAGIC DRUG
      [](TOrv2Image& i) {                                   // 3 apple
        Ellipse(i, 12, 14, 8, 7, Rgb8(210, 40, 30));
        Line(i, 12, 7, 14, 3, 1.5, Rgb8(90, 60, 30));
        Ellipse(i, 16, 5, 3, 1.5, Rgb8(60, 160, 50), false);
      },
      [](TOrv2Image& i) { Ellipse(i, 12, 13, 9, 6, Rgb8(200, 150, 80)); },  // 4 bread
      [](TOrv2Image& i) {                                                   // 5 gold coins
        for (int k = 0; k < 4; ++k) Ellipse(i, 8 + k * 3, 17 - k * 3, 5, 3, Rgb8(240, 200, 50));
      },
      [](TOrv2Image& i) { Blade(i, 10, Rgb8(160, 130, 60)); },  // 6 short sword
      [](TOrv2Image& i) { Blade(i, 15, Rgb8(200, 170, 60)); },  // 7 long sword
      [](TOrv2Image& i) {                                       // 8 axe
        Line(i, 6, 21, 17, 5, 2.5, Rgb8(120, 80, 40));
        Ellipse(i, 16, 7, 5, 4, Rgb8(190, 195, 205));
      },
      [](TOrv2Image& i) {  // 9 bow
        for (int a = -6; a <= 6; ++a)
          Plot(i, 8 + static_cast<int>(std::lround(a * a * 0.12)), 12 + a * 3 / 2,
               Pixel(Rgb8(140, 90, 40)));
        Line(i, 8, 3, 8, 21, 1, Rgb8(230, 230, 220));
      },
      [](TOrv2Image& i) {  // 10 staff
        Line(i, 5, 21, 17, 6, 2.5, Rgb8(120, 80, 40));
        Ellipse(i, 18, 5, 3.5, 3.5, Rgb8(120, 200, 255));
      },
      [](TOrv2Image& i) { Shield(i, Rgb8(150, 100, 50), Rgb8(90, 60, 30)); },    // 11
      [](TOrv2Image& i) { Shield(i, Rgb8(170, 175, 185), Rgb8(90, 90, 110)); },  // 12
      [](TOrv2Image& i) { Helmet(i, Rgb8(140, 95, 55)); },                       // 13
      [](TOrv2Image& i) { Helmet(i, Rgb8(175, 180, 190)); },                     // 14
      [](TOrv2Image& i) { Armour(i, Rgb8(140, 95, 55), false); },                // 15
      [](TOrv2Image& i) { Armour(i, Rgb8(170, 175, 185), true); },               // 16
      [](TOrv2Image& i) { Armour(i, Rgb8(90, 50, 150), false); },                // 17 robe
      [](TOrv2Image& i) { Ring(i, Rgb8(240, 220, 120)); },                       // 18
      [](TOrv2Image& i) { Ring(i, Rgb8(220, 30, 60)); },                         // 19
      [](TOrv2Image& i) {                                                        // 20 amulet
        // t covers half a turn, where the sine is not negative, so the chain hangs down from row
        // 3. Its lowest point is row 12 at a = 20; the pendant, whose top is at row 10, is drawn
        // later and covers it.
        for (int a = 0; a < 40; ++a) {
          const double t = a * M_PI / 40;
          Plot(i, 12 + static_cast<int>(std::cos(t) * 8), 3 + static_cast<int>(std::sin(t) * 9),
               Pixel(Rgb8(220, 190, 70)));
        }
        Ellipse(i, 12, 15, 4, 5, Rgb8(60, 200, 160));
      },
      [](TOrv2Image& i) {  // 21 key
        Ellipse(i, 7, 8, 4, 4, Rgb8(230, 190, 60));
        Ellipse(i, 7, 8, 1.5, 1.5, Rgb8(0, 0, 0), false);
        Fill(i, 6, 8, 1, 1, 0);
        Line(i, 9, 10, 19, 20, 2, Rgb8(230, 190, 60));
        Line(i, 15, 18, 17, 16, 2, Rgb8(230, 190, 60));
      },
      [](TOrv2Image& i) {  // 22 scroll
        Fill(i, 5, 6, 14, 12, Pixel(Rgb8(235, 220, 180)));
        Ellipse(i, 5, 12, 2, 6, Rgb8(200, 180, 140));
        Ellipse(i, 19, 12, 2, 6, Rgb8(200, 180, 140));
        for (int y = 9; y < 16; y += 2) Fill(i, 8, y, 8, 1, Pixel(Rgb8(100, 80, 60)));
      },
      [](TOrv2Image& i) { Gem(i, Rgb8(60, 220, 90)); },   // 23
      [](TOrv2Image& i) { Gem(i, Rgb8(70, 120, 255)); },  // 24
      [](TOrv2Image& i) {                                 // 25 boots
        for (int k : {0, 8}) {
          Fill(i, 5 + k, 5, 5, 12, Pixel(Rgb8(110, 70, 40)));
          Fill(i, 5 + k, 16, 8, 4, Pixel(Rgb8(90, 55, 30)));
        }
      },
      [](TOrv2Image& i) {  // 26 gloves
        Ellipse(i, 10, 14, 6, 7, Rgb8(150, 110, 70));
        for (int f = 0; f < 4; ++f) Line(i, 6 + f * 3, 8, 6 + f * 3, 3, 2, Rgb8(150, 110, 70));
      },
      [](TOrv2Image& i) {  // 27 torch
        Line(i, 12, 21, 12, 9, 3, Rgb8(120, 80, 40));
        Ellipse(i, 12, 7, 4, 5, Rgb8(255, 170, 40));
        Ellipse(i, 12, 8, 2, 3, Rgb8(255, 240, 150), false);
      },
      [](TOrv2Image& i) {  // 28 fish
        Ellipse(i, 11, 12, 8, 4, Rgb8(120, 160, 200));
        Line(i, 18, 12, 22, 8, 2, Rgb8(100, 140, 180));
        Line(i, 18, 12, 22, 16, 2, Rgb8(100, 140, 180));
        Plot(i, 6, 11, Pixel(Rgb8(20, 20, 20)));
      },
      [](TOrv2Image& i) {  // 29 mushroom
        Fill(i, 10, 12, 4, 8, Pixel(Rgb8(230, 225, 210)));
        Ellipse(i, 12, 11, 8, 5, Rgb8(200, 40, 40));
        Ellipse(i, 9, 9, 1.5, 1.2, Rgb8(250, 250, 250), false);
        Ellipse(i, 15, 10, 1.5, 1.2, Rgb8(250, 250, 250), false);
      },
  };
}

// A spell icon: a round badge of colour c with a symbol drawn by symbol.
Draw Icon(const Colour& c, std::function<void(TOrv2Image&)> symbol) {
  // The colour and the symbol are captured by value because the closure outlives the arguments:
  // SpellIcons builds the list first and Library calls the closures later. The bevel is drawn
  // after the symbol so that a symbol reaching the edge cannot break the border.
  return [c, symbol](TOrv2Image& i) {
    Fill(i, 0, 0, 40, 40, Pixel(c.Scaled(0.25)));
    Ellipse(i, 20, 20, 18, 18, c.Scaled(0.6));
    symbol(i);
    Bevel(i, 0, 0, 40, 40, c, true, 2);
  };
}

std::vector<Draw> SpellIcons() {
  return {
      [](TOrv2Image& i) {  // 0 empty slot
        Fill(i, 0, 0, 40, 40, Pixel(Rgb8(24, 24, 32)));
        Bevel(i, 0, 0, 40, 40, Rgb8(70, 70, 90), false, 2);
      },
      Icon(Rgb8(220, 80, 30),
           [](TOrv2Image& i) {  // 1 fire bolt
             Ellipse(i, 24, 16, 7, 7, Rgb8(255, 230, 120));
             Line(i, 10, 30, 22, 18, 5, Rgb8(255, 140, 40));
           }),
      Icon(Rgb8(80, 150, 230),
           [](TOrv2Image& i) {  // 2 ice shard
             Line(i, 10, 30, 28, 10, 5, Rgb8(230, 250, 255));
             Line(i, 14, 14, 26, 26, 3, Rgb8(180, 220, 255));
           }),
      Icon(Rgb8(60, 180, 80),
           [](TOrv2Image& i) {  // 3 heal
             Fill(i, 17, 9, 6, 22, Pixel(Rgb8(240, 255, 240)));
             Fill(i, 9, 17, 22, 6, Pixel(Rgb8(240, 255, 240)));
           }),
      Icon(Rgb8(120, 120, 220),
           [](TOrv2Image& i) {  // 4 lightning
             Line(i, 24, 6, 15, 21, 3, Rgb8(255, 255, 180));
             Line(i, 15, 21, 25, 19, 3, Rgb8(255, 255, 180));
             Line(i, 25, 19, 16, 34, 3, Rgb8(255, 255, 180));
           }),
      Icon(Rgb8(200, 60, 20),
           [](TOrv2Image& i) {  // 5 fire pillar
             // The flames alternate between columns 17 and 23 while they rise from row 30 to row
             // 10, narrow from 6 to 2.8 and turn from orange to yellow as green goes from 120 to
             // 220.
             for (int k = 0; k < 5; ++k)
               Ellipse(i, 20 + (k % 2 ? 3 : -3), 30 - k * 5, 6 - k * 0.8, 5,
                       Rgb8(255, 120 + k * 25, 30));
           }),
      Icon(Rgb8(160, 160, 180),
           [](TOrv2Image& i) {  // 6 protection
             Ellipse(i, 20, 19, 10, 12, Rgb8(220, 220, 235));
             Ellipse(i, 20, 19, 6, 8, Rgb8(120, 130, 170));
           }),
      Icon(Rgb8(90, 200, 200),
           [](TOrv2Image& i) {  // 7 haste
             for (int k = 0; k < 3; ++k)
               Line(i, 8 + k * 3, 12 + k * 8, 30 - k * 2, 12 + k * 8, 2.5, Rgb8(230, 255, 255));
           }),
      Icon(Rgb8(110, 170, 40),
           [](TOrv2Image& i) {  // 8 poison
             Ellipse(i, 20, 22, 8, 10, Rgb8(170, 255, 80));
             Ellipse(i, 20, 10, 3, 4, Rgb8(170, 255, 80));
           }),
      Icon(Rgb8(230, 200, 60),
           [](TOrv2Image& i) {  // 9 light
             for (int k = 0; k < 8; ++k) {
               const double a = k * M_PI / 4;
               Line(i, 20 + std::cos(a) * 9, 20 + std::sin(a) * 9, 20 + std::cos(a) * 15,
                    20 + std::sin(a) * 15, 2, Rgb8(255, 250, 200));
             }
             Ellipse(i, 20, 20, 7, 7, Rgb8(255, 250, 200));
           }),
      Icon(Rgb8(160, 80, 200),
           [](TOrv2Image& i) {  // 10 teleport
             // Angle and radius grow together, which makes a spiral of a little over two turns.
             // The last dot has r = 14.5 and so stays inside the badge's disc of radius 18.
             for (int k = 0; k < 30; ++k) {
               const double a = k * 0.5, r = k * 0.5;
               Ellipse(i, 20 + std::cos(a) * r, 20 + std::sin(a) * r, 1.5, 1.5, Rgb8(240, 200, 255),
                       false);
             }
           }),
      Icon(Rgb8(140, 100, 60),
           [](TOrv2Image& i) {  // 11 earth
             Ellipse(i, 16, 24, 8, 7, Rgb8(160, 150, 140));
             Ellipse(i, 25, 20, 7, 8, Rgb8(130, 120, 110));
           }),
      Icon(Rgb8(200, 160, 240),
           [](TOrv2Image& i) {  // 12 summon
             // Each step turns by 4 pi / 5, or 144 degrees, so a line skips one of the five
             // corners and the lines form a star. It starts at -pi / 2, which is straight up
             // because rows grow downwards, and the fifth line ends after two full turns at the
             // first corner.
             for (int k = 0; k < 5; ++k) {
               const double a = -M_PI / 2 + k * 4 * M_PI / 5,
                            b = -M_PI / 2 + (k + 1) * 4 * M_PI / 5;
               Line(i, 20 + std::cos(a) * 14, 20 + std::sin(a) * 14, 20 + std::cos(b) * 14,
                    20 + std::sin(b) * 14, 2, Rgb8(255, 240, 255));
             }
           }),
  };
}

TOrv2ImageLib Library(const std::vector<Draw>& pictures, int size) {
  TOrv2ImageLib lib;
  for (const Draw& draw : pictures) {
    // The last two arguments put the anchor in the middle: -12 for the 24 pixel items and -20 for
    // the 40 pixel icons. The drawing functions still count from the top left corner of the
    // picture.
    auto image = std::make_unique<TOrv2Image>(size, size, -size / 2, -size / 2);
    // Drawing has to come before the move, which leaves image null.
    draw(*image);
    lib.Add(std::move(image));
  }
  return lib;
}

}  // namespace

// No result is checked here: kit.out remembers the first write failure and skips later writes, and
// GenerateDataSet asks for it after this generator returns. The libraries are kept in locals
// because the encoder and the contact sheet both read them.
void WriteItemsAndIcons(KitContext& kit) {
  const TOrv2ImageLib items = Library(ItemPictures(), 24);
  kit.out.PutData("Item.Atz", WriteAtz1(items));
  kit.out.Sheet("Item", items);
  const TOrv2ImageLib icons = Library(SpellIcons(), 40);
  kit.out.PutData("magic.Atz", WriteAtz1(icons));
  kit.out.Sheet("magic", icons);
}

}  // namespace vh::kit
