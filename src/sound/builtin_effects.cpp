/*
 * Hands each wave stored in the program to a working output under its name.
 */
#include "sound/builtin_effects.h"

#include <string>

namespace vh {

void LoadBuiltInEffects(Audio& output) {
  if (!output.Working()) return;
  for (const BuiltInEffectAsset& effect : BuiltInEffectAssets())
    output.AddEffect(std::string(effect.Name), effect.Wave);
}

}  // namespace vh
