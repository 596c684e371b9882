// Procedural figures: people and three kinds of creatures, seen from above at an angle, in the
// eight directions, walking, striking, casting and idling.
#include "kit/figures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/orv2_image_lib.h"
#include "kit/sprite_layout.h"

namespace vh::kit {
namespace {

// Projection of body space (lateral l to the figure's right, forward f, height z) onto the
// picture for a figure facing angle a (0 = north = away from the viewer).
struct View {
  double sin_a, cos_a, cx, base;
  // Each step of dir turns the figure 45 degrees. Facing east (dir 2) the sine is 1 and the cosine
  // 0, so forward runs to the right of the picture and the figure's right side lies nearer the
  // viewer.
  View(int dir, double centre_x, double feet_y)
      : sin_a(std::sin(dir * M_PI / 4)),
        cos_a(std::cos(dir * M_PI / 4)),
        cx(centre_x),
        base(feet_y) {}
  double X(double l, double f) const { return cx + l * cos_a + f * sin_a; }
  // Ground depth towards the viewer (screen down): larger is nearer, drawn later.
  double Depth(double l, double f) const { return -f * cos_a + l * sin_a; }
  // Height counts in full, ground depth only by 0.45: facing south, a point 10 forward lands 4.5
  // rows below the base row.
  double Y(double l, double f, double z) const { return base - z + 0.45 * Depth(l, f); }
};

// One shape of a figure, kept until all are sorted back to front.
struct Part {
  double depth;
  std::function<void(TOrv2Image&)> draw;
};

void DrawParts(TOrv2Image& image, std::vector<Part>& parts) {
  // The stable sort keeps parts of equal depth in the order they were pushed, such as both legs of
  // a figure standing to the north, each at -0.1.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const Part& a, const Part& b) { return a.depth < b.depth; });
  for (Part& p : parts) p.draw(image);
}

// Walking repeats after four phases (0, 6, 0, -6) and running after three (0, 6.9, -6.9). The
// other poses give 0, which leaves the limbs at rest.
double Swing(Pose pose, int phase) {
  if (pose == Pose::kWalk) return std::sin(phase * M_PI / 2) * 6;
  if (pose == Pose::kRun) return std::sin(phase * 2 * M_PI / 3) * 8;
  return 0;
}

}  // namespace

// Collects legs, torso, arms and head as parts and lets DrawParts paint them by depth. The lambdas
// copy the loop values but hold look by reference, which works because they all run before this
// function returns. Small biases settle the order where the depths tie: standing to the north,
// legs (-0.1), arms (-0.05), torso (0), head (0.2).
void DrawHuman(TOrv2Image& image, const HumanLook& look, int dir, Pose pose, int phase) {
  const View v(dir, kBodyW / 2.0, kFeetY);
  const double swing = Swing(pose, phase);
  // Lowers hips, torso and head while the feet keep their height: by the phase itself when idling,
  // otherwise by 1 at the widest walking step and about 1.15 in a run.
  const double bob = pose == Pose::kIdle ? phase : (swing != 0 ? std::fabs(swing) / 6 : 0);
  std::vector<Part> parts;
  const Colour boots = look.trousers.Scaled(0.5);
  // Legs.
  for (int side : {-1, 1}) {
    // The sign of side makes the strides opposite: with swing 6 the right foot is 6 forward and
    // the left 6 back.
    const double l = side * 4, f = side * swing;
    parts.push_back({v.Depth(l, f) - 0.1, [=, &look](TOrv2Image& img) {
                       Line(img, v.X(l, 0), v.Y(l, 0, 26 - bob), v.X(l, f), v.Y(l, f, 3), 6,
                            look.robe ? look.tunic.Scaled(0.8) : look.trousers);
                       Ellipse(img, v.X(l, f + 1), v.Y(l, f + 1, 2), 3.5, 2.5, boots);
                     }});
  }
  // Torso.
  parts.push_back({0, [=, &look](TOrv2Image& img) {
                     const double h = look.robe ? 30 : 22;
                     for (int z = 0; z < h; ++z) {
                       // Rows run down from height 42. The 22 rows of a tunic end near 26.7; the
                       // factor 1.9 stretches a robe's 30 rows to about 12.6, over the upper legs.
                       const double zz = 26 + 16 - bob - z * 16.0 / h * (look.robe ? 1.9 : 1);
                       // A robe widens steadily from 7 to about 12.2 on each side, while a tunic
                       // is widest at row 10 with 8 and narrows both ways.
                       const double half =
                           (look.robe ? 7 + z * 0.18 : 8 - std::fabs(z - 10) * 0.12);
                       Line(img, v.X(-half, 0), v.Y(-half, 0, zz), v.X(half, 0), v.Y(half, 0, zz),
                            1.6, look.tunic.Scaled(0.85 + 0.15 * std::cos(z * 0.3)));
                     }
                     Line(img, v.X(-8, 0), v.Y(-8, 0, 27 - bob), v.X(8, 0), v.Y(8, 0, 27 - bob), 2,
                          look.tunic.Scaled(0.5));  // belt
                   }});
  // Arms: swing opposite to the legs; strike raises the right arm forward, casting both.
  for (int side : {-1, 1}) {
    double hand_f = -side * swing, hand_z = 26 - bob, hand_l = side * 10;
    if (pose == Pose::kHit && side == 1) {
      // Phases 0, 1 and 2 take the right hand from 4 forward and 48 high through 9 and 38 to 14
      // and 28, a downward blow.
      const double t = phase / 2.0;
      hand_f = 4 + 10 * t;
      hand_z = 48 - 20 * t;
      hand_l = 7;
    }
    if (pose == Pose::kMagic) {
      // Both hands rise and spread with the phase: at phase 2 they are 10 forward, 50 high and 8
      // out to each side.
      hand_f = 6 + phase * 2;
      hand_z = 40 + phase * 5;
      hand_l = side * (6 + phase);
    }
    const double sl = side * 9;
    // A hand more than 3 forward puts its arm over torso and head when the shoulder depth is 0, as
    // when facing north or south; otherwise the arm goes just behind the torso.
    parts.push_back({v.Depth(sl, 0) + (hand_f > 3 ? 0.5 : -0.05), [=, &look](TOrv2Image& img) {
                       const double sx = v.X(sl, 0), sy = v.Y(sl, 0, 41 - bob);
                       const double hx = v.X(hand_l, hand_f), hy = v.Y(hand_l, hand_f, hand_z);
                       Line(img, sx, sy, hx, hy, 4.5, look.tunic.Scaled(0.9));
                       Ellipse(img, hx, hy, 2.2, 2.2, look.skin);
                       if (side == 1 && look.weapon == 1) {
                         // The blade's tip is set in body space, 14 ahead of the hand and 6 above
                         // it, so it turns with the figure; the guard is a level stroke in the
                         // picture.
                         const double tx = v.X(hand_l + 2, hand_f + 14),
                                      ty = v.Y(hand_l + 2, hand_f + 14, hand_z + 6);
                         Line(img, hx, hy, tx, ty, 2, Rgb8(210, 215, 230));
                         Line(img, hx - 2, hy, hx + 2, hy, 2, Rgb8(150, 110, 40));
                       }
                       // The staff is placed in picture coordinates, so it stays upright in all
                       // directions.
                       if (side == 1 && look.weapon == 2)
                         Line(img, hx, hy + 10, hx, hy - 22, 2.5, Rgb8(120, 80, 40));
                     }});
  }
  // Head with face (seen from the front half) and hair.
  parts.push_back({0.2, [=, &look](TOrv2Image& img) {
                     const double hx = v.X(0, 0), hy = v.Y(0, 0, 50 - bob);
                     Ellipse(img, hx, hy, 6.5, 7, look.skin);
                     // Hair covers the back of the head: offset away from the facing.
                     const double bx = -v.sin_a * 2.5, by = v.cos_a * 1.5 - 3;
                     Ellipse(img, hx + bx, hy + by, 6.5, 5, look.hair);
                     // True for directions 2 to 6, east through south to west.
                     if (v.cos_a < 0.5) {  // the face turns towards the viewer
                       for (int side : {-1, 1}) {
                         const double ex = v.X(side * 2.6, 5.5) - v.X(0, 0);
                         // In profile the depth test drops the far eye: facing east the left one
                         // has depth -2.6 and only the right one is plotted.
                         if (std::fabs(ex) < 6 && v.Depth(side * 2.6, 5.5) > -1)
                           Plot(img, static_cast<int>(std::lround(hx + ex)),
                                static_cast<int>(std::lround(hy + 0.5)), Pixel(Rgb8(30, 30, 40)));
                       }
                     }
                     if (look.hat == 1) {
                       // Twelve rows narrow from 14 wide to about 2, forming the point.
                       for (int z = 0; z < 12; ++z)
                         Line(img, hx - 7 + z * 0.55, hy - 4 - z, hx + 7 - z * 0.55, hy - 4 - z,
                              1.2, look.tunic.Scaled(0.7));
                     } else if (look.hat == 2) {
                       // The brim comes first so that the crown overlaps it.
                       Ellipse(img, hx, hy - 5, 10, 3, look.tunic.Scaled(0.6));
                       Ellipse(img, hx, hy - 8, 5, 4, look.tunic.Scaled(0.7));
                     }
                   }});
  DrawParts(image, parts);
  // Drawn after the sorted parts, so the glow lies over the figure in every direction; it climbs 4
  // and grows by 1 with each phase.
  if (pose == Pose::kMagic)
    Ellipse(image, v.X(0, 10), v.Y(0, 10, 52 + phase * 4), 3 + phase, 3 + phase,
            Rgb8(160, 200, 255), false);
}

// Slime and ghost are painted directly, so their statement order is the layering; the beast has
// parts whose order changes with the direction and goes through DrawParts. In a strike, lunge
// moves the slime, the ghost or the beast's head forward with the phase.
void DrawCreature(TOrv2Image& image, CreatureKind kind, const Colour& base, int dir, Pose pose,
                  int phase) {
  const View v(dir, kBodyW / 2.0, kFeetY);
  const double swing = Swing(pose, phase);
  const Colour eye = Rgb8(250, 240, 120);
  auto eyes = [&](TOrv2Image& img, double f, double z, double spread) {
    // Skips directions 7, 0 and 1, whose cosine is at least 0.7.
    if (v.cos_a > 0.6) return;  // facing away: no eyes
    for (int side : {-1, 1})
      Ellipse(img, v.X(side * spread, f), v.Y(side * spread, f, z), 1.4, 1.4, eye, false);
  };
  switch (kind) {
    case CreatureKind::kSlime: {
      // Moving cycles through 1, 1.15, 1 and 0.85.
      const double squash = pose == Pose::kWalk || pose == Pose::kRun
                                ? 1 + 0.15 * std::sin(phase * M_PI / 2)
                                : (pose == Pose::kIdle ? 1 + 0.05 * phase : 1);
      const double lunge = pose == Pose::kHit ? phase * 4 : 0;
      // Dividing the height by the factor that widens the body keeps its area constant: 1.15 gives
      // about 16.1 by 9.6. Using ry as the centre's height as well keeps the underside on the
      // ground.
      const double rx = 14 * squash, ry = 11 / squash;
      Ellipse(image, v.X(0, lunge), v.Y(0, lunge, ry), rx, ry, base);
      Ellipse(image, v.X(-4, lunge), v.Y(-4, lunge, ry * 1.5), rx * 0.3, ry * 0.25,
              base.Mix({1, 1, 1}, 0.6), false);
      eyes(image, lunge + 8, ry * 1.1, 4);
      if (pose == Pose::kMagic)
        Ellipse(image, v.X(0, 0), v.Y(0, 0, ry * 2 + 6 + phase * 3), 3, 3, Rgb8(200, 255, 160),
                false);
      break;
    }
    case CreatureKind::kBeast: {
      std::vector<Part> parts;
      for (int leg = 0; leg < 4; ++leg) {
        const double l = (leg % 2 ? 5 : -5), f = (leg < 2 ? 9 : -9);
        // Legs 0 and 3, left front and right hind, swing together against the other two, so the
        // beast trots on diagonal pairs.
        const double s = ((leg == 0 || leg == 3) ? 1 : -1) * swing * 0.8;
        parts.push_back({v.Depth(l, f), [=](TOrv2Image& img) {
                           Line(img, v.X(l, f), v.Y(l, f, 14), v.X(l, f + s), v.Y(l, f + s, 1), 4,
                                base.Scaled(0.7));
                         }});
      }
      const double lunge = pose == Pose::kHit ? phase * 3 : 0;
      // Overlapping ellipses from rear to front form the trunk, brightening from 0.84 to 0.96 of
      // the base colour.
      parts.push_back({0, [=](TOrv2Image& img) {
                         for (int i = -12; i <= 12; i += 2)
                           Ellipse(img, v.X(0, i), v.Y(0, i, 18), 8, 7,
                                   base.Scaled(0.9 + i * 0.005));
                         Line(img, v.X(0, -13), v.Y(0, -13, 19), v.X(0, -20), v.Y(0, -20, 26), 3,
                              base.Scaled(0.8));  // tail
                       }});
      // The head's own depth puts it behind the trunk facing north (-16) and in front facing south
      // (16).
      parts.push_back({v.Depth(0, 16 + lunge), [=](TOrv2Image& img) {
                         const double f = 16 + lunge;
                         Ellipse(img, v.X(0, f), v.Y(0, f, 24), 7, 6, base);
                         Ellipse(img, v.X(0, f + 5), v.Y(0, f + 5, 22), 4, 3, base.Scaled(0.8));
                         for (int side : {-1, 1})
                           Line(img, v.X(side * 4, f - 2), v.Y(side * 4, f - 2, 28),
                                v.X(side * 5, f - 2), v.Y(side * 5, f - 2, 34), 3,
                                base.Scaled(0.7));
                         if (v.cos_a < 0.6)
                           for (int side : {-1, 1})
                             Plot(img, static_cast<int>(v.X(side * 3, f + 4)),
                                  static_cast<int>(v.Y(side * 3, f + 4, 26)), Pixel(eye));
                       }});
      DrawParts(image, parts);
      break;
    }
    case CreatureKind::kGhost: {
      // The height swings between 5 and 11, so the ghost never touches the ground. Idling starts a
      // quarter cycle later, at 11 instead of 8.
      const double hover = 8 + 3 * std::sin((phase + (pose == Pose::kIdle ? 1 : 0)) * M_PI / 2);
      const double lunge = pose == Pose::kHit ? phase * 4 : 0;
      for (int z = 0; z < 36; ++z) {
        const double half = 10 - std::fabs(z - 24) * 0.2;
        // Only the lowest 14 rows ripple, by up to 3.5 at the hem and fading to 0 above; the phase
        // moves the ripple along.
        const double wave = std::sin(z * 0.5 + phase * 1.6) * (z < 14 ? (14 - z) * 0.25 : 0);
        Line(image, v.X(-half + wave, lunge), v.Y(-half, lunge, hover + z), v.X(half + wave, lunge),
             v.Y(half, lunge, hover + z), 1.5, base.Scaled(0.65 + z * 0.01));
      }
      eyes(image, lunge + 9, hover + 28, 3.5);
      if (pose == Pose::kMagic)
        Ellipse(image, v.X(0, 12), v.Y(0, 12, hover + 40 + phase * 3), 3, 3, Rgb8(220, 160, 255),
                false);
      break;
    }
  }
}

// Adds the frames direction by direction, so a picture's index is dir * kFramesPerDirection +
// frame. The caller's draw only paints; size, offsets, pose and phase are settled here.
std::unique_ptr<TOrv2ImageLib> BuildBodyLibrary(const FrameDrawer& draw, bool shadow) {
  auto lib = std::make_unique<TOrv2ImageLib>();
  for (int dir = 0; dir < 8; ++dir)
    for (int frame = 0; frame < kFramesPerDirection; ++frame) {
      auto image = std::make_unique<TOrv2Image>(kBodyW, kBodyH, kBodyOffsetX, kBodyOffsetY);
      Pose pose = Pose::kStand;
      int phase = 0;
      // Testing from the last pose back finds the right range only while the start constants keep
      // the order walk, hit, magic, idle, run. Frames before kWalkFrame stand with phase 0.
      if (frame >= kRunFrame) {
        pose = Pose::kRun;
        phase = frame - kRunFrame;
      } else if (frame >= kIdleFrame) {
        pose = Pose::kIdle;
        phase = frame - kIdleFrame;
      } else if (frame >= kMagicFrame) {
        pose = Pose::kMagic;
        phase = frame - kMagicFrame;
      } else if (frame >= kHitFrame) {
        pose = Pose::kHit;
        phase = frame - kHitFrame;
      } else if (frame >= kWalkFrame) {
        pose = Pose::kWalk;
        phase = frame - kWalkFrame;
      }
      draw(*image, dir, pose, phase);
      if (shadow) Shadow(*image, kBodyW / 2.0 + 4, kFeetY - 1, 13, 4);
      // The library takes over the image, so painting must be finished by now.
      lib->Add(std::move(image));
    }
  return lib;
}

}  // namespace vh::kit
