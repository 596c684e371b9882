#include "kit/paint.h"

#include <algorithm>
#include <cmath>

#include "gfx/orv2_image.h"

namespace vh::kit {
namespace {

// Clamping lets colours brighter than 1, which Scaled can give, saturate at 31 instead of spilling
// into the neighbouring channel.
int To5(double v) {
  return std::clamp(static_cast<int>(std::lround(v * 31.0)), 0, 31);
}

uint32_t Hash(uint32_t seed, int x, int y) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
               static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

}  // namespace

uint16_t Pixel(const Colour& c) {
  uint16_t p = static_cast<uint16_t>(To5(c.r) * 1024 + To5(c.g) * 32 + To5(c.b));
  // None of these replacements is itself one of the values avoided here. Grey 8, 8, 8 rounds to 1,
  // 1, 1, the shadow key 0x0421, and so becomes 0x0422, one step bluer.
  if (p == 0) p = 0x0001 | 0x0020;  // darkest non-transparent
  if (p == kShadowKey) p = 0x0422;
  if (p == 0x001F) p = 0x003F;
  return p;
}

void Plot(TOrv2Image& image, int x, int y, uint16_t pixel) {
  image.SetPixel(x, y, pixel);
}

void Fill(TOrv2Image& image, int x, int y, int w, int h, uint16_t pixel) {
  image.FillRect(x, y, x + w, y + h, pixel);
}

void Ellipse(TOrv2Image& image, double cx, double cy, double rx, double ry, const Colour& c,
             bool shade) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      double f = 1.0;
      if (shade) {
        const double dz = std::sqrt(std::max(0.0, 1.0 - d));
        // The clamped dot product with a light from the upper left gives a factor from 0.65 on the
        // far side to about 1.1 where the surface faces the light; the centre gets about 0.965.
        f = 0.55 + 0.45 * std::clamp(-0.5 * dx - 0.5 * dy + 0.7 * dz, 0.0, 1.0) + 0.1;
      }
      image.SetPixel(x, y, Pixel(c.Scaled(f)));
    }
}

void Shadow(TOrv2Image& image, double cx, double cy, double rx, double ry) {
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy > 1.0) continue;
      if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) continue;
      if (image.Pixel(x, y) == 0) image.SetPixel(x, y, kShadowKey);
    }
}

void Line(TOrv2Image& image, double x0, double y0, double x1, double y1, double width,
          const Colour& c) {
  const double r = width / 2.0;
  const double len = std::hypot(x1 - x0, y1 - y0);
  // Two discs per pixel of length leave no gaps; at least one step keeps i / steps valid for a
  // line of no length, which becomes a dot.
  const int steps = std::max(1, static_cast<int>(len * 2));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    Ellipse(image, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, r, c, false);
  }
}

void Frame(TOrv2Image& image, int x, int y, int w, int h, uint16_t pixel) {
  Fill(image, x, y, w, 1, pixel);
  Fill(image, x, y + h - 1, w, 1, pixel);
  Fill(image, x, y, 1, h, pixel);
  Fill(image, x + w - 1, y, 1, h, pixel);
}

void Bevel(TOrv2Image& image, int x, int y, int w, int h, const Colour& base, bool raised,
           int thickness) {
  const uint16_t light = Pixel(base.Mix({1, 1, 1}, 0.5));
  const uint16_t dark = Pixel(base.Scaled(0.35));
  for (int i = 0; i < thickness; ++i) {
    const uint16_t top = raised ? light : dark, bottom = raised ? dark : light;
    Fill(image, x + i, y + i, w - 2 * i, 1, top);
    Fill(image, x + i, y + i, 1, h - 2 * i, top);
    // Painted after the top and left edges, so the two corners they share take the bottom colour.
    Fill(image, x + i, y + h - 1 - i, w - 2 * i, 1, bottom);
    Fill(image, x + w - 1 - i, y + i, 1, h - 2 * i, bottom);
  }
}

void Gradient(TOrv2Image& image, int x, int y, int w, int h, const Colour& top,
              const Colour& bottom) {
  for (int row = 0; row < h; ++row)
    Fill(image, x, y + row, w, 1, Pixel(top.Mix(bottom, h > 1 ? row / (h - 1.0) : 0.0)));
}

double ValueNoise(uint32_t seed, double x, double y, double cell, int wrap_x, int wrap_y) {
  const double fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  auto corner = [&](int cx, int cy) {
    // The second modulo makes negative corners wrap too: with wrap_x = 4, corner -1 gives 3 and
    // corner 4 gives 0.
    if (wrap_x > 0) cx = ((cx % wrap_x) + wrap_x) % wrap_x;
    if (wrap_y > 0) cy = ((cy % wrap_y) + wrap_y) % wrap_y;
    return (Hash(seed, cx, cy) & 0xFFFF) / 65535.0;
  };
  // Smoothstep has zero slope at 0 and 1, so the noise crosses cell borders without visible
  // creases.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = corner(ix, iy), b = corner(ix + 1, iy);
  const double c = corner(ix, iy + 1), d = corner(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace vh::kit
