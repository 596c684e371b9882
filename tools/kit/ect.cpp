// bubble.atz: the speech-bubble pieces 11..20 (12 x 12; the background is the bubble key
// colour, which shows the view darkened), and ect.atz: the log-on menu's entries (normal and
// highlighted), the field captions and the view's frame decorations 12..15.
#include <cmath>
#include <string>

#include "data/atz_writer.h"
#include "data/orv2_image_lib.h"
#include "kit/generators.h"
#include "kit/paint.h"

namespace vh::kit {
namespace {

constexpr int kPiece = 12;
const uint16_t kBorder = Pixel(Rgb8(235, 235, 245));

// A piece of the bubble; inside(x, y) says which pixels are background, edge(x, y) which are
// border; everything else stays transparent.
template <typename Inside, typename Edge>
std::unique_ptr<TOrv2Image> Piece(Inside inside, Edge edge) {
  auto img = std::make_unique<TOrv2Image>(kPiece, kPiece, 0, 0);
  for (int y = 0; y < kPiece; ++y)
    for (int x = 0; x < kPiece; ++x) {
      if (edge(x, y))
        img->SetPixel(x, y, kBorder);
      else if (inside(x, y))
        img->SetPixel(x, y, kBubbleKey);
    }
  return img;
}

// The bubble's outline runs on rows 0..1 at the top, columns 0..1 on the left, columns 10..11
// on the right and rows 5..6 at the bottom, so that the tail (20) can hang below it inside the
// last 12 rows of the bubble.
TOrv2ImageLib Bubble() {
  TOrv2ImageLib lib;
  for (int i = 0; i < 11; ++i)
    lib.Add(Piece([](int, int) { return true; }, [](int, int) { return false; }));
  auto corner = [](double cx, double cy, int ymax) {
    return std::pair{
        [=](int x, int y) { return y <= ymax && std::hypot(x + 0.5 - cx, y + 0.5 - cy) < 10; },
        [=](int x, int y) {
          const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
          return y <= ymax && d < 10 && d >= 8;
        }};
  };
  auto [tl_in, tl_edge] = corner(10, 10, 11);
  lib.Add(Piece(tl_in, tl_edge));                                                   // 11
  lib.Add(Piece([](int, int) { return true; }, [](int, int y) { return y < 2; }));  // 12
  auto [tr_in, tr_edge] = corner(2, 10, 11);
  lib.Add(Piece(tr_in, tr_edge));                                                     // 13
  lib.Add(Piece([](int, int) { return true; }, [](int x, int) { return x < 2; }));    // 14
  lib.Add(Piece([](int, int) { return true; }, [](int, int) { return false; }));      // 15
  lib.Add(Piece([](int, int) { return true; }, [](int x, int) { return x >= 10; }));  // 16
  auto [bl_in, bl_edge] = corner(10, -3, 6);
  lib.Add(Piece(bl_in, bl_edge));  // 17
  lib.Add(
      Piece([](int, int y) { return y <= 6; }, [](int, int y) { return y == 5 || y == 6; }));  // 18
  auto [br_in, br_edge] = corner(2, -3, 6);
  lib.Add(Piece(br_in, br_edge));  // 19
  // 20: the tail, a triangle below the outline pointing down at the middle.
  lib.Add(Piece([](int x, int y) { return y <= 6 || std::fabs(x + 0.5 - 6) <= (11.5 - y) * 0.9; },
                [](int x, int y) {
                  if (y <= 4) return false;
                  const double half = (11.5 - y) * 0.9, d = std::fabs(x + 0.5 - 6);
                  return (y <= 6 && d > half) ? (y == 5 || y == 6) : (d <= half && d > half - 1.8);
                }));
  return lib;
}

std::unique_ptr<TOrv2Image> MenuEntry(const Unifont& font, const std::string& text, bool lit) {
  auto img = std::make_unique<TOrv2Image>(140, 34, 0, 0);
  const Colour plate = lit ? Rgb8(150, 110, 40) : Rgb8(50, 46, 60);
  Gradient(*img, 0, 0, 140, 34, plate.Mix({1, 1, 1}, 0.25), plate.Scaled(0.6));
  Bevel(*img, 0, 0, 140, 34, plate, true, 2);
  const uint16_t ink = Pixel(lit ? Rgb8(255, 250, 220) : Rgb8(200, 200, 210));
  DrawTextCentred(*img, font, 0, 0, 140, 34, text, ink, Pixel(Rgb8(10, 10, 16)), 1, true);
  return img;
}

std::unique_ptr<TOrv2Image> Caption(const Unifont& font, const std::string& text, bool lit) {
  auto img = std::make_unique<TOrv2Image>(72, 20, 0, 0);
  Gradient(*img, 0, 0, 72, 20, Rgb8(40, 40, 56), Rgb8(20, 20, 30));
  Frame(*img, 0, 0, 72, 20, Pixel(lit ? Rgb8(220, 180, 80) : Rgb8(90, 90, 110)));
  DrawTextCentred(*img, font, 0, 0, 72, 20, text,
                  Pixel(lit ? Rgb8(255, 230, 150) : Rgb8(170, 170, 185)), 0, 1, lit);
  return img;
}

const Colour kMetal = Rgb8(90, 84, 100);

std::unique_ptr<TOrv2Image> SideStrip() {  // 12: drawn at x 0 and x 632, opaque
  auto img = std::make_unique<TOrv2Image>(8, 360, 0, 0);
  for (int x = 0; x < 8; ++x)
    Fill(*img, x, 0, 1, 360, Pixel(kMetal.Scaled(0.6 + 0.5 * std::sin((x + 0.5) * M_PI / 8))));
  for (int y = 20; y < 360; y += 40) Ellipse(*img, 4, y, 1.8, 1.8, Rgb8(200, 190, 150));
  return img;
}

std::unique_ptr<TOrv2Image> TopBar() {  // 13: drawn at (0, 0), opaque
  auto img = std::make_unique<TOrv2Image>(640, 6, 0, 0);
  for (int y = 0; y < 6; ++y)
    Fill(*img, 0, y, 640, 1, Pixel(kMetal.Scaled(0.6 + 0.5 * std::sin((y + 0.5) * M_PI / 6))));
  return img;
}

std::unique_ptr<TOrv2Image> CornerOrnament(bool right) {  // 14 and 15, transparent
  auto img = std::make_unique<TOrv2Image>(40, 40, 0, 0);
  auto X = [&](double x) { return right ? 40 - x : x; };
  Line(*img, X(2), 3, X(36), 3, 5, kMetal.Scaled(1.2));
  Line(*img, X(3), 2, X(3), 36, 5, kMetal.Scaled(1.2));
  for (int k = 0; k < 12; ++k) {
    const double a = k * M_PI / 24;
    Ellipse(*img, X(6 + std::cos(a) * 18), 6 + std::sin(a) * 18, 1.6, 1.6, Rgb8(210, 180, 90),
            false);
  }
  Ellipse(*img, X(8), 8, 5, 5, Rgb8(60, 160, 220));
  return img;
}

TOrv2ImageLib Ect(const Unifont& font) {
  TOrv2ImageLib lib;
  const char* entries[] = {"New Account", "Log On", "Continue", "Change Password", "Quit"};
  for (const char* entry : entries) {
    lib.Add(MenuEntry(font, entry, false));  // 2n - 2
    lib.Add(MenuEntry(font, entry, true));   // 2n - 1
  }
  lib.Add(Caption(font, "ID", false));        // 10
  lib.Add(Caption(font, "ID", true));         // 11
  lib.Add(SideStrip());                       // 12
  lib.Add(TopBar());                          // 13
  lib.Add(CornerOrnament(false));             // 14
  lib.Add(CornerOrnament(true));              // 15
  lib.Add(Caption(font, "Password", false));  // 16
  lib.Add(Caption(font, "Password", true));   // 17
  lib.Add(Caption(font, "Confirm", false));   // 18
  return lib;
}

}  // namespace

void WriteBubblesAndEct(KitContext& kit) {
  const TOrv2ImageLib bubble = Bubble();
  kit.out.PutData("bubble.atz", WriteAtz1(bubble));
  kit.out.Sheet("bubble", bubble);
  const TOrv2ImageLib ect = Ect(kit.font);
  kit.out.PutData("ect.atz", WriteAtz1(ect));
  kit.out.Sheet("ect", ect);
}

}  // namespace vh::kit
