// The program's own panel pictures (written into the assets folder, not the data folder):
//   panels\bottom.atz  image 0: bottom panel 640 x 120, image 1: its button panel 122 x 103
//   panels\item.atz    image 0: inventory 140 x 360, image 1: storage panel 137 x 139
//   panels\attrib.atz  image 0: attributes panel 136 x 360
// Each holds light or dark insets where the panel's layout places its labels, slots, gauges
// and buttons; the controls draw their own texts and pictures over them.
#include <memory>

#include "data/atz_writer.h"
#include "data/orv2_image_lib.h"
#include "kit/generators.h"
#include "kit/paint.h"

namespace vh::kit {
namespace {

const Colour kPanel = Rgb8(60, 54, 70);
const Colour kWood = Rgb8(112, 84, 58);
const Colour kPaper = Rgb8(214, 200, 168);
const Colour kBronze = Rgb8(150, 112, 58);

struct Box {
  int x, y, w, h;
};

void Inset(TOrv2Image& img, const Box& b, const Colour& fill) {
  Fill(img, b.x, b.y, b.w, b.h, Pixel(fill));
  Bevel(img, b.x - 1, b.y - 1, b.w + 2, b.h + 2, kPanel, false, 1);
}

// A slot socket: a black well in a raised bronze rim two pixels wide.
void Socket(TOrv2Image& img, const Box& b) {
  Bevel(img, b.x - 2, b.y - 2, b.w + 4, b.h + 4, kBronze, true, 2);
  Fill(img, b.x, b.y, b.w, b.h, Pixel(Rgb8(6, 6, 8)));
}

// A caption on a small raised plate.
void TitlePlate(TOrv2Image& img, const Unifont& font, const Box& b, const char* text) {
  Gradient(img, b.x, b.y, b.w, b.h, kWood.Scaled(0.55), kWood.Scaled(0.35));
  Bevel(img, b.x, b.y, b.w, b.h, kBronze, true, 1);
  DrawTextCentred(img, font, b.x, b.y + 1, b.w, b.h - 2, text, Pixel(Rgb8(250, 228, 170)),
                  Pixel(Rgb8(30, 20, 10)));
}

void Plate(TOrv2Image& img, const Box& b, const Colour& base) {
  Gradient(img, b.x, b.y, b.w, b.h, base.Mix({1, 1, 1}, 0.2), base.Scaled(0.7));
}

std::unique_ptr<TOrv2Image> Background(int w, int h, const Colour& base) {
  auto img = std::make_unique<TOrv2Image>(w, h, 0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img->SetPixel(x, y, Pixel(base.Scaled(0.85 + 0.25 * ValueNoise(5, x, y, 16))));
  Bevel(*img, 0, 0, w, h, base, true, 2);
  return img;
}

std::unique_ptr<TOrv2Image> BottomPanel() {
  auto img = Background(640, 120, kPanel);
  const Colour dark = Rgb8(8, 8, 12);
  Inset(*img, {18, 10, 105, 13}, dark);           // LbMap
  Inset(*img, {12, 31, 57, 12}, dark);            // LbMyPosition
  Inset(*img, {75, 31, 50, 12}, dark);            // LbNetState
  Inset(*img, {152, 12, 339, 81}, dark);          // LBChat
  Inset(*img, {140, 96, 292, 19}, dark);          // EdChat (shown while typing)
  Inset(*img, {522, 13, 96, 15}, dark);           // LbProfile
  Inset(*img, {520, 33, 34, 11}, dark);           // LbLife
  Inset(*img, {588, 33, 34, 11}, dark);           // LbMana
  Inset(*img, {525, 61, 9, 32}, Rgb8(40, 8, 8));  // ILbCLife
  Inset(*img, {605, 62, 9, 34}, Rgb8(8, 8, 40));  // ILbCMana
  Inset(*img, {547, 61, 43, 41}, dark);           // ILbCurMagic
  for (const Box& b :
       {Box{20, 52, 48, 19}, Box{71, 51, 51, 18}, Box{20, 73, 48, 18}, Box{71, 71, 51, 18},
        Box{20, 93, 48, 18}, Box{71, 94, 51, 18}, Box{248, 97, 45, 16}, Box{296, 97, 40, 16},
        Box{340, 98, 46, 15}, Box{387, 97, 33, 16}, Box{422, 98, 33, 15}, Box{457, 97, 44, 16}})
    Plate(*img, b, kWood);
  return img;
}

std::unique_ptr<TOrv2Image> ButtonPanel() {
  auto img = Background(122, 103, kWood.Scaled(0.8));
  // A plate for each button that shows; the place at 9, 63 (a button that does nothing, kept
  // hidden) stays plain wood.
  for (const Box& b :
       {Box{9, 14, 55, 15}, Box{68, 15, 45, 15}, Box{9, 31, 102, 16}, Box{9, 47, 55, 15},
        Box{68, 48, 45, 15}, Box{60, 65, 53, 15}, Box{9, 80, 55, 15}, Box{68, 81, 45, 15}})
    Plate(*img, b, kWood);
  return img;
}

std::unique_ptr<TOrv2Image> Inventory(const Unifont& font) {
  auto img = Background(140, 360, kWood);
  TitlePlate(*img, font, {24, 3, 92, 19}, "Inventory");
  for (int i = 0; i < 24; ++i) Socket(*img, {13 + 30 * (i % 4), 27 + 32 * (i / 4), 24, 24});
  // A groove between the bag and the equipment (the storage panel covers what lies below).
  Bevel(*img, 6, 219, 128, 2, kWood, false, 1);
  // A figure in shadow behind the equipment places: head, body, arms, legs.
  const Colour shade = kWood.Scaled(0.66);
  Ellipse(*img, 71, 240, 12, 13, shade, false);
  Line(*img, 71, 250, 71, 258, 12, shade);
  Line(*img, 54, 264, 88, 264, 18, shade);
  Fill(*img, 50, 264, 42, 40, Pixel(shade));
  Line(*img, 50, 264, 30, 306, 14, shade);
  Line(*img, 92, 264, 106, 318, 14, shade);
  Line(*img, 62, 300, 56, 352, 16, shade);
  Line(*img, 80, 300, 86, 352, 16, shade);
  for (const Box& b : {Box{59, 230, 24, 21}, Box{102, 256, 24, 23}, Box{13, 256, 24, 23},
                       Box{58, 274, 24, 23}, Box{92, 315, 24, 23}, Box{22, 316, 23, 22}})
    Socket(*img, b);
  return img;
}

std::unique_ptr<TOrv2Image> Storage(const Unifont& font) {
  auto img = Background(137, 139, kWood.Scaled(0.85));
  for (const Box& b :
       {Box{13, 18, 24, 24}, Box{43, 17, 24, 24}, Box{73, 18, 24, 24}, Box{103, 17, 24, 24},
        Box{13, 51, 24, 24}, Box{43, 51, 24, 24}, Box{73, 50, 24, 24}, Box{103, 51, 24, 24},
        Box{13, 84, 24, 24}, Box{43, 84, 24, 24}, Box{73, 84, 24, 24}, Box{103, 83, 24, 24}})
    Socket(*img, b);
  TitlePlate(*img, font, {8, 115, 72, 17}, "Storage");
  Plate(*img, {89, 116, 33, 14}, kWood);  // BtnClose
  Bevel(*img, 88, 115, 35, 16, kBronze, true, 1);
  return img;
}

std::unique_ptr<TOrv2Image> Attributes(const Unifont& font) {
  auto img = Background(136, 360, kWood);
  const uint16_t ink = Pixel(Rgb8(250, 235, 200));
  struct Field {
    Box box;
    const char* caption;  // drawn left of the box, or above it when caption_x < 0
    int caption_x;
  };
  const Field fields[] = {
      {{16, 9, 51, 14}, "", 0},      {{96, 8, 23, 14}, "Lv", 78},    {{51, 34, 71, 14}, "Job", 8},
      {{49, 52, 73, 14}, "Exp", 8},  {{49, 73, 73, 14}, "Next", 6},  {{49, 93, 73, 14}, "Gold", 6},
      {{49, 121, 34, 14}, "Str", 8}, {{49, 141, 34, 14}, "Mag", 8},  {{49, 161, 34, 14}, "Spd", 8},
      {{50, 181, 34, 14}, "Vit", 8}, {{49, 202, 34, 14}, "Pts", 8},  {{91, 120, 34, 14}, "", 0},
      {{92, 140, 34, 14}, "", 0},    {{92, 161, 34, 14}, "", 0},     {{91, 181, 34, 14}, "", 0},
      {{10, 239, 31, 14}, "AC", -1}, {{51, 239, 33, 14}, "Hit", -1}, {{93, 239, 33, 14}, "Dmg", -1},
      {{24, 274, 90, 13}, "", 0},    {{24, 292, 90, 13}, "", 0},     {{24, 313, 90, 13}, "", 0},
      {{24, 332, 90, 13}, "", 0},
  };
  for (const Field& f : fields) {
    Inset(*img, f.box, kPaper);
    if (f.caption[0] == 0) continue;
    if (f.caption_x < 0)
      DrawTextCentred(*img, font, f.box.x, f.box.y - 17, f.box.w, 16, f.caption, ink);
    else
      DrawText(*img, font, f.caption_x, f.box.y - 1, f.caption, ink);
  }
  return img;
}

void Put(KitContext& kit, const char* name, std::unique_ptr<TOrv2Image> a,
         std::unique_ptr<TOrv2Image> b = nullptr) {
  TOrv2ImageLib lib;
  lib.Add(std::move(a));
  if (b) lib.Add(std::move(b));
  kit.out.PutAsset(std::string("panels\\") + name + ".atz", WriteAtz1(lib));
  kit.out.Sheet(std::string("assets-") + name, lib);
}

}  // namespace

void WriteProgramAssets(KitContext& kit) {
  Put(kit, "bottom", BottomPanel(), ButtonPanel());
  Put(kit, "item", Inventory(kit.font), Storage(kit.font));
  Put(kit, "attrib", Attributes(kit.font));
}

}  // namespace vh::kit
