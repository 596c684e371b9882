#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The game's sounds, synthesised: the 20 built-in effects (footsteps, strikes, spells, item
// sounds) and the music loops of the demo data set. Deterministic: the same samples on every
// run. Kept apart from the rest of the kit so that the client's build can embed the effects
// without building the whole generator.
namespace vh::kit {

inline constexpr int kEffectRate = 22050;
inline constexpr int kMusicRate = 22050;
inline constexpr int kMusicCount = 3;

// The samples of the built-in effect of that name (mono, kEffectRate); empty for a name that
// is not one of the 20.
std::vector<int16_t> SynthesiseEffect(std::string_view name);
// Its wave file (16-bit PCM mono); empty for a name that is not one of the 20.
std::vector<uint8_t> EffectWave(std::string_view name);
// Music loop number 1..kMusicCount as a wave file (16-bit PCM mono, kMusicRate) whose end
// joins its beginning without a seam; empty for another number.
std::vector<uint8_t> MusicWave(int number);

}  // namespace vh::kit
