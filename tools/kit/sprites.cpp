// The sprite folder: composite character bodies, "m" sprites (characters of sprite kind 1),
// "n" sprites (NPCs), "o" sprites (monsters), the placeholder none.atz and the effects.
#include <string>

#include "data/atz_writer.h"
#include "data/orv2_image_lib.h"
#include "kit/effects.h"
#include "kit/figures.h"
#include "kit/generators.h"
#include "kit/sprite_layout.h"
#include "scene/three_digits.h"

namespace vh::kit {
namespace {

constexpr Colour kSkins[] = {Rgb8(240, 200, 170), Rgb8(170, 120, 80)};
constexpr Colour kHair[] = {Rgb8(40, 30, 30), Rgb8(230, 200, 100), Rgb8(180, 70, 30)};
constexpr Colour kTunics[] = {Rgb8(60, 90, 190), Rgb8(60, 150, 70), Rgb8(190, 50, 50)};

HumanLook BodyLook(const uint8_t (&parts)[8]) {
  HumanLook look;
  look.skin = kSkins[(parts[0] + 1) % 2];
  look.hair = kHair[(parts[1] + 2) % 3];
  look.tunic = kTunics[(parts[2] + 2) % 3];
  look.trousers = Rgb8(80, 70, 60);
  look.weapon = parts[3];
  return look;
}

void Put(KitContext& kit, const std::string& file, const TOrv2ImageLib& lib) {
  kit.out.PutData("sprite\\" + file + ".atz", WriteAtz1(lib));
  kit.out.Sheet("sprite-" + file, lib);
}

void PutHuman(KitContext& kit, const std::string& file, const HumanLook& look, bool shadow) {
  auto lib = BuildBodyLibrary([&](TOrv2Image& img, int dir, Pose pose,
                                  int phase) { DrawHuman(img, look, dir, pose, phase); },
                              shadow);
  Put(kit, file, *lib);
}

void PutCreature(KitContext& kit, const std::string& file, CreatureKind kind, const Colour& base) {
  auto lib = BuildBodyLibrary([&](TOrv2Image& img, int dir, Pose pose,
                                  int phase) { DrawCreature(img, kind, base, dir, pose, phase); },
                              true);
  Put(kit, file, *lib);
}

}  // namespace

void WriteSprites(KitContext& kit) {
  for (const auto& parts : kBodyParts) {
    std::string name;
    for (uint8_t p : parts) name += std::to_string(p);
    PutHuman(kit, name, BodyLook(parts), false);
  }
  // "m" sprites: a guard with a sword and a mage in a robe with a staff.
  PutHuman(
      kit, "m001",
      {Rgb8(230, 190, 160), Rgb8(60, 50, 40), Rgb8(120, 120, 130), Rgb8(60, 60, 70), 1, 0, false},
      false);
  PutHuman(
      kit, "m002",
      {Rgb8(230, 190, 160), Rgb8(200, 200, 210), Rgb8(90, 50, 150), Rgb8(60, 40, 90), 2, 1, true},
      false);
  // "n" sprites: a villager and a merchant with a wide hat.
  PutHuman(
      kit, "n001",
      {Rgb8(235, 195, 165), Rgb8(120, 80, 40), Rgb8(170, 140, 80), Rgb8(90, 70, 50), 0, 0, false},
      true);
  PutHuman(
      kit, "n002",
      {Rgb8(200, 150, 110), Rgb8(30, 30, 30), Rgb8(40, 120, 120), Rgb8(60, 50, 40), 0, 2, true},
      true);
  // "o" sprites: a slime, a wolf and a ghost.
  PutCreature(kit, "o001", CreatureKind::kSlime, Rgb8(90, 200, 90));
  PutCreature(kit, "o002", CreatureKind::kBeast, Rgb8(130, 120, 110));
  PutCreature(kit, "o003", CreatureKind::kGhost, Rgb8(190, 200, 230));
  // The placeholder for missing sprites: a grey figure.
  PutHuman(kit, "none",
           {Rgb8(150, 150, 150), Rgb8(110, 110, 110), Rgb8(128, 128, 128), Rgb8(100, 100, 100), 0,
            0, false},
           false);
  for (int n = 1; n <= kEffectCount; ++n)
    Put(kit, "e" + ThreeDigits(static_cast<uint8_t>(n)), *BuildEffect(n));
}

}  // namespace vh::kit
