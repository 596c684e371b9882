#pragma once
#include <cstdint>

// The image layout of every body library (composite bodies, "m", "n", "o" sprites and
// none.atz): 16 images per direction, direction d at d * 16 + frame. The animation descriptors
// name these frames; monsters and NPCs loop ranges of them chosen by the server.
namespace vh::kit {

inline constexpr int kFramesPerDirection = 16;
inline constexpr int kBodyImages = 8 * kFramesPerDirection;  // 128
enum BodyFrame : int {
  kStandFrame = 0,  // 1 image
  kWalkFrame = 1,   // 4 images: 1..4
  kHitFrame = 5,    // 3 images: 5..7
  kMagicFrame = 8,  // 3 images: 8..10
  kIdleFrame = 11,  // 2 images: 11..12
  kRunFrame = 13,   // 3 images: 13..15
};
constexpr int BodyImage(int dir, int frame) {
  return dir * kFramesPerDirection + frame;
}

// Frame pictures are 48 x 72; the feet stand 28 pixels below the anchor, centred on it.
inline constexpr int kBodyW = 48, kBodyH = 72;
inline constexpr int kFeetY = 66;  // row of the soles inside the picture
inline constexpr int kBodyOffsetX = -kBodyW / 2;
inline constexpr int kBodyOffsetY = 28 - kFeetY;

// The composite bodies: appearance bytes 1..8 of each, which name the file
// "sprite\<b1><b2>...<b8>.atz". Byte 1 is the skin (1 light, 2 dark), byte 2 the hair
// (1 black, 2 blond, 3 red), byte 3 the tunic (1 blue, 2 green, 3 red), byte 4 the weapon
// (0 none, 1 sword); bytes 5..8 are 0.
inline constexpr uint8_t kBodyParts[][8] = {
    {1, 1, 1, 0, 0, 0, 0, 0}, {1, 2, 2, 1, 0, 0, 0, 0}, {2, 1, 3, 1, 0, 0, 0, 0},
    {2, 3, 1, 0, 0, 0, 0, 0}, {1, 3, 2, 0, 0, 0, 0, 0}, {2, 2, 3, 1, 0, 0, 0, 0},
};

// Effect libraries "sprite\eNNN.atz": 10 images, or 80 (8 directions x 10 frames) for the
// directional ones.
enum EffectNumber : int {
  kAuraRing = 1,     // aura: a golden ring turning around the feet
  kAuraMotes = 2,    // aura: blue motes rising around the body
  kHealBurst = 3,    // one-shot: green rings rising
  kFireBolt = 4,     // moving spell flight, directional
  kExplosion = 5,    // moving spell impact
  kLaunchSwirl = 6,  // moving spell launch
  kFirePillar = 7,   // standing spell
  kIceShard = 8,     // moving spell flight, directional
  kLightning = 9,    // one-shot
  kSparkle = 10,     // item effect / small one-shot
};
inline constexpr int kEffectCount = 10;

}  // namespace vh::kit
