#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/audio.h"
#include "sound/builtin_effect_names.h"

namespace vh {

// One built-in sound effect as stored in the program: its name and its wave file.
struct BuiltInEffectAsset {
  std::string_view Name;
  std::span<const uint8_t> Wave;
};

// The 20 built-in effects, in the order of kBuiltInEffectNames. The build writes them from the
// kit's sound synthesis into the program.
std::span<const BuiltInEffectAsset> BuiltInEffectAssets();

// Attaches the built-in sound list to the output: every effect registered under its name,
// once, at start. Nothing happens without a working output.
void LoadBuiltInEffects(Audio& output);

}  // namespace vh
