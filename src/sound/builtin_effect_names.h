#pragma once
#include <array>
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

}  // namespace vh
