#include "data/direction.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vh {

namespace {

// Rounds to the nearest whole number, halves to the even one, as the default rounding mode
// does: adding and taking away 1.5 * 2^52 leaves no fraction bits, and the addition rounds.
// Numbers of 2^52 or more are whole already.
double RoundHalfEven(double v) {
  constexpr double kShift = 6755399441055744.0;        // 1.5 * 2^52
  if (!(std::fabs(v) < 4503599627370496.0)) return v;  // 2^52, and not a number
  return v >= 0 ? (v + kShift) - kShift : -((-v + kShift) - kShift);
}

}  // namespace

uint16_t DirectionByAngle(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  const int32_t dx = static_cast<int32_t>(x2) - static_cast<int32_t>(x1);
  const int32_t dy = static_cast<int32_t>(y2) - static_cast<int32_t>(y1);
  const double theta = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  if (theta == 0.0) return (dx == 0 && dy == 0) ? 4 : 2;
  constexpr double kPi = std::numbers::pi;
  // Sector centres in the order they are tested; a later match overrides an earlier one.
  static constexpr struct {
    double centre;
    uint16_t dir;
  } kSectors[9] = {{-kPi, 6},    {-3 * kPi / 4, 7}, {-kPi / 2, 0},    {-kPi / 4, 1}, {0.0, 2},
                   {kPi / 4, 3}, {kPi / 2, 4},      {3 * kPi / 4, 5}, {kPi, 6}};
  uint16_t result = 2;
  for (const auto& s : kSectors) {
    if (s.centre - kPi / 8 < theta && theta <= s.centre + kPi / 8) result = s.dir;
  }
  return result;
}

uint16_t Bearing(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  constexpr double kPi = std::numbers::pi;
  // Differences in double: 32-bit coordinates far apart must not overflow.
  const double theta = std::atan2(static_cast<double>(y1) - y2, static_cast<double>(x1) - x2);
  long angle = std::lround(RoundHalfEven((theta - kPi / 2) * 180.0 / kPi));
  while (angle < 0) angle += 360;
  while (angle >= 360) angle -= 360;
  return static_cast<uint16_t>(angle);
}

uint16_t BearingToDir(uint16_t angle) {
  if (angle >= 360) return 0;
  const uint16_t d = static_cast<uint16_t>((angle + 22) / 45);
  return d == 8 ? 0 : d;
}

namespace {

struct Heading {
  double cos, sin;
};

Heading HeadingOf(uint16_t angle) {
  constexpr double kPi = std::numbers::pi;
  const double theta = angle * kPi / 180.0 - kPi / 2;
  return {std::cos(theta), std::sin(theta)};
}

// The headings of whole degrees, worked out once: missiles and their copies move every frame.
const std::array<Heading, 360>& Headings() {
  static const std::array<Heading, 360> table = [] {
    std::array<Heading, 360> t{};
    for (uint16_t a = 0; a < 360; ++a) t[a] = HeadingOf(a);
    return t;
  }();
  return table;
}

}  // namespace

void MovePoint(uint16_t angle, uint16_t distance, int32_t& x, int32_t& y) {
  const Heading h = angle < 360 ? Headings()[angle] : HeadingOf(angle);
  x += static_cast<int32_t>(RoundHalfEven(h.cos * distance));
  y += static_cast<int32_t>(RoundHalfEven(h.sin * distance));
}

uint16_t TurnToward(uint16_t current, uint16_t target, uint16_t max_step) {
  if (current == target) return current;
  int n = static_cast<int>(current) - static_cast<int>(target) + 180;
  while (n < 0) n += 360;
  while (n >= 360) n -= 360;
  int result;
  if (n < 180) {
    // Target lies clockwise from current.
    result = (max_step + n > 180) ? target : current + max_step;
  } else {
    result = (n - max_step >= 180) ? current - max_step : target;
  }
  while (result < 0) result += 360;
  while (result >= 360) result -= 360;
  return static_cast<uint16_t>(result);
}

}  // namespace vh
