#pragma once
#include <functional>
#include <memory>

#include "kit/paint.h"

namespace vh {
class TOrv2Image;
class TOrv2ImageLib;
}  // namespace vh

namespace vh::kit {

enum class Pose { kStand, kWalk, kHit, kMagic, kIdle, kRun };

struct HumanLook {
  Colour skin, hair, tunic, trousers;
  int weapon = 0;  // 0 none, 1 sword, 2 staff
  int hat = 0;     // 0 none, 1 pointed hat, 2 wide hat
  bool robe = false;
};

enum class CreatureKind { kSlime, kBeast, kGhost };

// Draws one frame of a figure facing dir (0 north .. 7 north-west, clockwise) into a picture
// of the body size, feet on the row kFeetY; phase counts the frames of the pose from 0.
void DrawHuman(TOrv2Image& image, const HumanLook& look, int dir, Pose pose, int phase);
void DrawCreature(TOrv2Image& image, CreatureKind kind, const Colour& base, int dir, Pose pose,
                  int phase);

// The 128 frames of the body layout, each drawn by draw(image, dir, pose, phase).
using FrameDrawer = std::function<void(TOrv2Image&, int, Pose, int)>;
std::unique_ptr<TOrv2ImageLib> BuildBodyLibrary(const FrameDrawer& draw, bool shadow);

}  // namespace vh::kit
