#pragma once
#include <cstdint>

namespace vh {
class TOrv2Image;
}

namespace vh::kit {

// A colour with components 0..1, turned into a 5-5-5 pixel at the last moment.
struct Colour {
  double r = 0, g = 0, b = 0;
  Colour Scaled(double f) const { return {r * f, g * f, b * f}; }
  Colour Mix(const Colour& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
};

inline constexpr uint16_t kShadowKey = 0x0421;  // darkens what lies below (map objects, NPCs)
inline constexpr uint16_t kBubbleKey = 0x56B5;  // speech-bubble background

// A 5-5-5 pixel for a colour, never 0 (transparent), never the shadow key and never pure
// blue 0x001F (which the lighten blend skips).
uint16_t Pixel(const Colour& c);
// A colour from 8-bit components.
constexpr Colour Rgb8(int r, int g, int b) {
  return {r / 255.0, g / 255.0, b / 255.0};
}

// Drawing into images; everything is clipped to the image.
void Plot(TOrv2Image& image, int x, int y, uint16_t pixel);
void Fill(TOrv2Image& image, int x, int y, int w, int h, uint16_t pixel);
// Filled ellipse centred on (cx, cy); with shade, pixels are lit from the upper left.
void Ellipse(TOrv2Image& image, double cx, double cy, double rx, double ry, const Colour& c,
             bool shade = true);
// Filled ellipse of the shadow key colour, only over transparent pixels.
void Shadow(TOrv2Image& image, double cx, double cy, double rx, double ry);
// A thick line with round ends.
void Line(TOrv2Image& image, double x0, double y0, double x1, double y1, double width,
          const Colour& c);
// A one-pixel frame inside the rectangle.
void Frame(TOrv2Image& image, int x, int y, int w, int h, uint16_t pixel);
// A raised (or sunken) bevel frame of the given thickness.
void Bevel(TOrv2Image& image, int x, int y, int w, int h, const Colour& base, bool raised,
           int thickness = 2);
// A vertical gradient over the rectangle.
void Gradient(TOrv2Image& image, int x, int y, int w, int h, const Colour& top,
              const Colour& bottom);

// Smooth value noise 0..1 at (x, y) with the given cell size; wraps with a period of wrap_x
// (wrap_y) cells when it is above 0, so that tiles join without seams.
double ValueNoise(uint32_t seed, double x, double y, double cell, int wrap_x = 0, int wrap_y = 0);

}  // namespace vh::kit
