#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace vh {

// The names of the 20 built-in sound effects, by group: 1100s footsteps, 1200s strikes, 1300s
// spells, 1400s item sounds. The server plays them by number.
inline constexpr std::array<std::string_view, 20> kBuiltInEffectNames = {
    "1100", "1101", "1102", "1103", "1104", "1105",                  // footsteps
    "1200", "1201",                                                  // strikes
    "1300", "1301", "1302", "1303",                                  // spells
    "1400", "1401", "1402", "1403", "1404", "1405", "1406", "1407",  // items
};

// What each of them sounds like, for whoever chooses one to play (the demo server).
enum BuiltInEffect : uint16_t {
  kEffectStepGrass = 1100,
  kEffectStepStone = 1101,
  kEffectStepEarth = 1102,
  kEffectStepWood = 1103,
  kEffectRunning = 1104,
  kEffectWading = 1105,
  kEffectSwing = 1200,  // through the air; also a gust of wind
  kEffectBlow = 1201,   // a blow landing
  kEffectCasting = 1300,
  kEffectFire = 1301,
  kEffectFrost = 1302,
  kEffectLightning = 1303,
  kEffectPickUp = 1400,
  kEffectDrop = 1401,  // also a body falling
  kEffectCoins = 1402,
  kEffectDrinking = 1403,
  kEffectPutOn = 1404,
  kEffectTakeOff = 1405,
  kEffectRepair = 1406,
  kEffectChime = 1407,  // a magic item revealed, a level reached
};

}  // namespace vh
