// The panel pictures: nlogon.jpg (640 x 465, the log-on screen with room for the menu entries
// and the two fields), nmagic.jpg (504 x 360, the spell book with its 40 slot frames and the
// close button's place) and nbox.jpg (640 x 360, the board shared by the notice board and the
// help page, with the frames of their lists and texts).
#include <cmath>

#include "gfx/orv2_image.h"
#include "kit/generators.h"
#include "kit/jpeg_writer.h"
#include "kit/paint.h"

namespace vh::kit {
namespace {

void Parchment(TOrv2Image& img, int x, int y, int w, int h, uint32_t seed) {
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const double n = 0.6 * ValueNoise(seed, xx, yy, 24) + 0.4 * ValueNoise(seed + 1, xx, yy, 6);
      img.SetPixel(x + xx, y + yy, Pixel(Rgb8(70, 56, 44).Mix(Rgb8(110, 90, 66), n)));
    }
}

// A dark inset where a control sits.
void Well(TOrv2Image& img, int x, int y, int w, int h) {
  Fill(img, x, y, w, h, Pixel(Rgb8(14, 12, 16)));
  Bevel(img, x - 2, y - 2, w + 4, h + 4, Rgb8(110, 90, 66), false, 2);
}

TOrv2Image LogOn(const Unifont& font) {
  TOrv2Image img(640, 465, 0, 0);
  // Night sky over hills, a castle silhouette, the title.
  Gradient(img, 0, 0, 640, 340, Rgb8(10, 14, 40), Rgb8(70, 50, 90));
  for (int i = 0; i < 90; ++i) {
    const int x = (i * 977) % 640, y = (i * 613) % 240;
    Plot(img, x, y, Pixel(Rgb8(220, 220, 255).Scaled(0.5 + (i % 5) * 0.1)));
  }
  Ellipse(img, 520, 70, 26, 26, Rgb8(240, 235, 200), false);
  for (int x = 0; x < 640; ++x) {
    const int hill = 300 + static_cast<int>(18 * std::sin(x * 0.012) + 10 * std::sin(x * 0.031));
    Fill(img, x, hill, 1, 465 - hill, Pixel(Rgb8(20, 30, 26)));
  }
  for (int t = 0; t < 5; ++t)
    Fill(img, 330 + t * 40, 210 - (t % 2) * 30, 26, 110, Pixel(Rgb8(16, 16, 24)));
  DrawTextCentred(img, font, 0, 30, 640, 64, "VARNHOLT", Pixel(Rgb8(240, 200, 90)),
                  Pixel(Rgb8(40, 20, 10)), 4, true);
  DrawTextCentred(img, font, 0, 96, 640, 20, "바른홀트 - a demo world", Pixel(Rgb8(200, 190, 220)));
  // Panel behind the fields (captions at 29, 139 and 29, 167; edits at 103, 138 and 103, 166),
  // the menu (39, 253 .. 39, 421) and the status line (360, 312).
  Fill(img, 18, 128, 194, 70, Pixel(Rgb8(24, 20, 30)));
  Bevel(img, 18, 128, 194, 70, Rgb8(90, 80, 110), true, 2);
  Well(img, 103, 138, 96, 20);
  Well(img, 103, 166, 96, 20);
  Fill(img, 30, 244, 158, 186, Pixel(Rgb8(24, 20, 30)));
  Bevel(img, 30, 244, 158, 186, Rgb8(90, 80, 110), true, 2);
  Fill(img, 356, 308, 188, 28, Pixel(Rgb8(24, 20, 30)));
  Bevel(img, 356, 308, 188, 28, Rgb8(90, 80, 110), false, 1);
  return img;
}

TOrv2Image SpellBook(const Unifont& font) {
  TOrv2Image img(504, 360, 0, 0);
  Parchment(img, 0, 0, 504, 360, 61);
  Bevel(img, 0, 0, 504, 360, Rgb8(120, 90, 60), true, 3);
  for (int i = 0; i < 40; ++i) Well(img, 20 + 60 * (i % 8), 22 + 60 * (i / 8), 48, 48);
  DrawTextCentred(img, font, 20, 318, 200, 26, "Spell Book  마법서", Pixel(Rgb8(240, 220, 170)),
                  Pixel(Rgb8(30, 20, 10)));
  Bevel(img, 347, 321, 52, 21, Rgb8(120, 90, 60), true, 2);
  return img;
}

// The board's buttons and status line draw themselves over the picture, and the help page
// lays its list over all three wells: the picture holds nothing else.
TOrv2Image Board() {
  TOrv2Image img(640, 360, 0, 0);
  Parchment(img, 0, 0, 640, 360, 71);
  Bevel(img, 0, 0, 640, 360, Rgb8(120, 90, 60), true, 3);
  Well(img, 40, 22, 569, 115);  // notice list (553 wide) and help page (569 x 293) share it
  Well(img, 40, 143, 265, 173);
  Well(img, 320, 143, 289, 173);
  return img;
}

}  // namespace

void WriteJpegs(KitContext& kit) {
  const TOrv2Image logon = LogOn(kit.font);
  kit.out.PutData("nlogon.jpg", EncodeJpeg(logon, 640));
  const TOrv2Image book = SpellBook(kit.font);
  kit.out.PutData("nmagic.jpg", EncodeJpeg(book, 504));
  const TOrv2Image board = Board();
  kit.out.PutData("nbox.jpg", EncodeJpeg(board, 640));
  kit.out.Sheet("panels-jpg", std::vector<const TOrv2Image*>{&logon, &book, &board});
}

}  // namespace vh::kit
