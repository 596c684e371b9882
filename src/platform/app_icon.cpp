#include "platform/app_icon.h"

#include <algorithm>
#include <cmath>

namespace vh {
namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(const Rgba& under, const Rgba& over, double amount) {
  const double t = std::clamp(amount, 0.0, 1.0);
  return {under.r + (over.r - under.r) * t, under.g + (over.g - under.g) * t,
          under.b + (over.b - under.b) * t, under.a + (over.a - under.a) * t};
}

// Distance outside a rounded square centred at 0.5 (negative inside).
double RoundedSquare(double x, double y, double half, double radius) {
  const double qx = std::abs(x - 0.5) - (half - radius);
  const double qy = std::abs(y - 0.5) - (half - radius);
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

bool InRect(double x, double y, double left, double top, double right, double bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// The tower: a tapering body, a wider parapet with three merlons, a lit arched window and a
// dark door.
enum class TowerPart { kNone, kStone, kShade, kWindow, kDoor };

TowerPart Tower(double x, double y) {
  const double cx = 0.5;
  if (y >= 0.30 && y < 0.36) {  // merlons
    for (double m : {cx - 0.13, cx - 0.02, cx + 0.09})
      if (InRect(x, y, m, 0.30, m + 0.05, 0.36)) return TowerPart::kStone;
    return TowerPart::kNone;
  }
  if (InRect(x, y, cx - 0.14, 0.36, cx + 0.14, 0.42)) return TowerPart::kStone;  // parapet
  if (y >= 0.42 && y < 0.80) {
    const double t = (y - 0.42) / 0.38;  // the body widens toward the foot
    const double half = 0.09 + 0.03 * t;
    if (std::abs(x - cx) >= half) return TowerPart::kNone;
    if (InRect(x, y, cx - 0.03, 0.50, cx + 0.03, 0.60) ||
        std::hypot(x - cx, y - 0.50) < 0.03)  // arched window
      return TowerPart::kWindow;
    if (InRect(x, y, cx - 0.035, 0.70, cx + 0.035, 0.80) || std::hypot(x - cx, y - 0.70) < 0.035)
      return TowerPart::kDoor;
    return x > cx + half * 0.35 ? TowerPart::kShade : TowerPart::kStone;
  }
  return TowerPart::kNone;
}

Rgba Sample(double x, double y) {
  const double edge = RoundedSquare(x, y, 0.47, 0.16);
  if (edge > 0) return {};
  const Rgba rim{0.86, 0.68, 0.25, 1};
  if (edge > -0.025) return rim;

  // Night sky, deep blue above to violet near the horizon, a few stars.
  Rgba colour = Mix({0.07, 0.10, 0.24, 1}, {0.30, 0.20, 0.42, 1}, (y - 0.05) / 0.75);
  static constexpr double kStars[][2] = {{0.22, 0.18}, {0.34, 0.28}, {0.16, 0.40}, {0.80, 0.45}};
  for (const auto& star : kStars)
    if (std::hypot(x - star[0], y - star[1]) < 0.012) colour = {0.95, 0.95, 0.85, 1};
  // Moon with a soft glow, the dark disc cut out of it makes a crescent.
  const double moon = std::hypot(x - 0.72, y - 0.24);
  colour = Mix(colour, {0.55, 0.50, 0.65, 1}, (0.20 - moon) / 0.20 * 0.5);
  if (moon < 0.11 && std::hypot(x - 0.67, y - 0.20) >= 0.09) colour = {0.98, 0.93, 0.70, 1};

  // Hills: a far blue ridge and the near green hill the tower stands on.
  if (y > 0.70 + 0.05 * std::sin(x * 9.0)) colour = {0.16, 0.22, 0.34, 1};
  const double hill = 0.78 + 0.25 * (x - 0.5) * (x - 0.5);
  if (y > hill) colour = Mix({0.20, 0.45, 0.22, 1}, {0.10, 0.28, 0.14, 1}, (y - hill) / 0.15);

  switch (Tower(x, y)) {
    case TowerPart::kStone:
      colour = {0.62, 0.60, 0.58, 1};
      break;
    case TowerPart::kShade:
      colour = {0.42, 0.40, 0.42, 1};
      break;
    case TowerPart::kWindow:
      colour = {1.00, 0.82, 0.30, 1};
      break;
    case TowerPart::kDoor:
      colour = {0.22, 0.15, 0.12, 1};
      break;
    case TowerPart::kNone:
      break;
  }
  return colour;
}

}  // namespace

std::vector<uint8_t> DrawAppIcon(int size) {
  if (size <= 0) return {};
  constexpr int kSamples = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  uint8_t* out = rgba.data();
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // Average premultiplied samples so that the rim blends into transparency cleanly.
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c =
              Sample((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const auto channel = [](double v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
      };
      *out++ = channel(a > 0 ? r / a : 0);
      *out++ = channel(a > 0 ? g / a : 0);
      *out++ = channel(a > 0 ? b / a : 0);
      *out++ = channel(a / (kSamples * kSamples));
    }
  }
  return rgba;
}

}  // namespace vh
