// The effect libraries: glows on black, drawn with the lighten blend (dark pixels leave the
// view as it is, bright ones light it). Ten frames each, or eighty for the missiles that turn
// with their heading (direction d at d * 10 + frame).
#include "kit/effects.h"

#include <algorithm>
#include <cmath>

#include "data/orv2_image_lib.h"
#include "kit/kit_random.h"
#include "kit/paint.h"
#include "kit/sprite_layout.h"

namespace vh::kit {
namespace {

// Adds a soft round glow: each component becomes the larger of what is there and the glow's.
void Glow(TOrv2Image& img, double cx, double cy, double r, const Colour& c, double strength = 1) {
  // The box is a pixel wider than the glow to make up for truncation. It may reach outside the
  // image, since the loop skips such pixels.
  const int x0 = static_cast<int>(cx - r - 1), x1 = static_cast<int>(cx + r + 1);
  const int y0 = static_cast<int>(cy - r - 1), y1 = static_cast<int>(cy + r + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (x < 0 || y < 0 || x >= img.Width() || y >= img.Height()) continue;
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d >= 1) continue;
      // The glow falls off with the square: halfway out, at strength 1, k is 0.25. The cut-off
      // below drops anything under 0.04, so at that strength the visible glow ends at 0.8 of r.
      const double k = strength * (1 - d) * (1 - d);
      if (k < 0.04) continue;
      const uint16_t old = img.Pixel(x, y);
      // Unpacks five bits per component, red highest, to 0..1 so they compare with the glow's.
      // Taking the larger keeps overlapping glows from adding up to white.
      const double r0 = ((old >> 10) & 31) / 31.0, g0 = ((old >> 5) & 31) / 31.0,
                   b0 = (old & 31) / 31.0;
      const Colour mixed = {std::max(r0, c.r * k), std::max(g0, c.g * k), std::max(b0, c.b * k)};
      img.SetPixel(x, y, Pixel(mixed));
    }
}

using FrameFn = void (*)(TOrv2Image&, int frame, int dir, KitRandom&);

// Images are added direction by direction, so direction 3, frame 4 is image 34. One generator runs
// through all frames: an extra draw in one frame changes the random values of the later ones.
std::unique_ptr<TOrv2ImageLib> Build(int w, int h, int off_x, int off_y, bool directional,
                                     FrameFn fn, std::string_view seed) {
  KitRandom rnd(seed);
  auto lib = std::make_unique<TOrv2ImageLib>();
  for (int dir = 0; dir < (directional ? 8 : 1); ++dir)
    for (int frame = 0; frame < 10; ++frame) {
      auto img = std::make_unique<TOrv2Image>(w, h, off_x, off_y);
      fn(*img, frame, dir, rnd);
      lib->Add(std::move(img));
    }
  return lib;
}

void AuraRing(TOrv2Image& img, int frame, int, KitRandom&) {
  for (int i = 0; i < 8; ++i) {
    // Ten frames turn the ring by exactly one gap between lights, so frame 9 leads back into frame
    // 0 without a jump.
    const double a = (i + frame / 10.0) * 2 * M_PI / 8;
    Glow(img, 32 + std::cos(a) * 24, 20 + std::sin(a) * 9, 5, Rgb8(255, 210, 80));
  }
}

void AuraMotes(TOrv2Image& img, int frame, int, KitRandom&) {
  for (int i = 0; i < 6; ++i) {
    // Motes rise 7 pixels a frame and re-enter at the bottom. The added 80 keeps the fmod argument
    // positive: mote 5 in frame 9 gives 28 instead of -52.
    const double y = std::fmod(76 - frame * 7 - i * 13 + 80, 80);
    Glow(img, 24 + std::sin(i * 2.1 + frame * 0.3) * 18, y, 4, Rgb8(120, 180, 255));
  }
}

// The ring climbs from y 70 to 16 while it widens from 10 to 23.5 and dims to 0.46.
void HealBurst(TOrv2Image& img, int frame, int, KitRandom&) {
  const double rise = frame * 6;
  for (int i = 0; i < 16; ++i) {
    const double a = i * 2 * M_PI / 16;
    Glow(img, 32 + std::cos(a) * (10 + frame * 1.5), 70 - rise + std::sin(a) * 5, 4,
         Rgb8(120, 255, 140), 1 - frame * 0.06);
  }
}

// Direction 0 points up and each step turns 45 degrees clockwise, so direction 2 gives fx 1, fy 0.
// Six glows run from 6 pixels ahead of the centre to 11.5 behind it, shrinking and shifting from
// head to tail colour; odd frames are a pixel larger, which makes the missile flicker.
void Missile(TOrv2Image& img, int frame, int dir, const Colour& head, const Colour& tail) {
  const double a = dir * M_PI / 4;
  const double fx = std::sin(a), fy = -std::cos(a);
  for (int i = 0; i < 6; ++i) {
    const double back = i * 3.5;
    Glow(img, 20 + fx * (6 - back), 20 + fy * (6 - back) * 0.75, 8 - i + (frame % 2),
         head.Mix(tail, i / 5.0));
  }
}

void FireBolt(TOrv2Image& img, int frame, int dir, KitRandom&) {
  Missile(img, frame, dir, Rgb8(255, 240, 150), Rgb8(220, 60, 10));
}

void IceShard(TOrv2Image& img, int frame, int dir, KitRandom&) {
  Missile(img, frame, dir, Rgb8(230, 250, 255), Rgb8(60, 120, 255));
}

void Explosion(TOrv2Image& img, int frame, int, KitRandom& rnd) {
  const double r = 6 + frame * 2.6;
  const double fade = 1 - frame * 0.08;
  Glow(img, 32, 32, r, Rgb8(255, 200, 80), fade);
  // Sparks get new random places in every frame, so they flicker around the growing edge instead
  // of flying outwards.
  for (int i = 0; i < 10; ++i) {
    const double a = rnd.Unit() * 2 * M_PI, d = r * (0.6 + 0.5 * rnd.Unit());
    Glow(img, 32 + std::cos(a) * d, 32 + std::sin(a) * d * 0.8, 4, Rgb8(255, 110, 30), fade);
  }
}

void LaunchSwirl(TOrv2Image& img, int frame, int, KitRandom&) {
  for (int i = 0; i < 3; ++i) {
    const double a = frame * 0.7 + i * 2 * M_PI / 3;
    // The three lights spiral in from 18 to 5.4 pixels while the core below grows from 3 to 8.4.
    const double d = 18 - frame * 1.4;
    Glow(img, 24 + std::cos(a) * d, 24 + std::sin(a) * d * 0.6, 5, Rgb8(230, 140, 255));
  }
  Glow(img, 24, 24, 3 + frame * 0.6, Rgb8(255, 220, 255));
}

void FirePillar(TOrv2Image& img, int frame, int, KitRandom& rnd) {
  for (int i = 0; i < 14; ++i) {
    // Flames climb 6 pixels a frame and start again at the base after 56, so y stays above 4 and
    // at most 60. Sway widens with height, while green and strength fall, turning the flames
    // redder and dimmer towards the top.
    const double y = 60 - std::fmod(i * 4.3 + frame * 6, 56);
    const double x = 20 + std::sin(i * 1.7 + frame * 0.9) * (4 + (60 - y) * 0.08);
    Glow(img, x, y, 6 + rnd.Unit() * 2, Rgb8(255, 150 + static_cast<int>(y), 40), y / 60.0 + 0.3);
  }
}

void Lightning(TOrv2Image& img, int frame, int, KitRandom& rnd) {
  // Frames 0 to 6 each draw a new bolt; 7 to 9 leave only a spot at its foot, with radius 3, 2,
  // then 1.
  if (frame > 6) {
    Glow(img, 24, 70, 10 - frame, Rgb8(200, 220, 255), 0.6);
    return;
  }
  double x = 24 + rnd.Range(-6, 6);
  for (int y = 0; y < 72; y += 6) {
    // Each segment starts where the last one ended, so the bolt is unbroken; the clamp keeps it
    // inside the 48-pixel image.
    const double nx = std::clamp(x + rnd.Range(-6, 6), 6.0, 42.0);
    Line(img, x, y, nx, y + 6, 2, Rgb8(235, 240, 255));
    Glow(img, nx, y + 6, 4, Rgb8(140, 170, 255), 0.8);
    x = nx;
  }
}

void Sparkle(TOrv2Image& img, int frame, int, KitRandom&) {
  // Ray length grows from 0 in frame 0 to full in frame 5, then shrinks to 0.2 in frame 9, ready
  // to loop.
  const double k = frame < 5 ? frame / 5.0 : (10 - frame) / 5.0;
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2 + frame * 0.3;
    Line(img, 16, 16, 16 + std::cos(a) * 12 * k, 16 + std::sin(a) * 12 * k, 1.2,
         Rgb8(255, 255, 200));
  }
  Glow(img, 16, 16, 3 + 4 * k, Rgb8(255, 250, 200));
}

}  // namespace

// Builds a new library on each call, owned by the caller; a number without a case gets the
// sparkle. The x offset is minus half the width, which centres the picture. Of the seeds, only
// those of the explosion, pillar and lightning affect the drawing, as the other effects ignore the
// generator.
std::unique_ptr<TOrv2ImageLib> BuildEffect(int number) {
  switch (number) {
    case kAuraRing:
      return Build(64, 40, -32, 8, false, AuraRing, "aura ring");
    case kAuraMotes:
      return Build(48, 80, -24, -52, false, AuraMotes, "aura motes");
    case kHealBurst:
      return Build(64, 80, -32, -52, false, HealBurst, "heal");
    case kFireBolt:
      return Build(40, 40, -20, -20, true, FireBolt, "fire bolt");
    case kExplosion:
      return Build(64, 64, -32, -32, false, Explosion, "explosion");
    case kLaunchSwirl:
      return Build(48, 48, -24, -24, false, LaunchSwirl, "swirl");
    case kFirePillar:
      return Build(40, 64, -20, -32, false, FirePillar, "pillar");
    case kIceShard:
      return Build(40, 40, -20, -20, true, IceShard, "ice");
    case kLightning:
      return Build(48, 76, -24, -48, false, Lightning, "lightning");
    default:
      return Build(32, 32, -16, -16, false, Sparkle, "sparkle");
  }
}

}  // namespace vh::kit
