// The 20 built-in sound effects (program assets "sound\NNNN.wav") and the music "wav\1.wav" ..
// "wav\3.wav" of the data folder, from the synthesis shared with the client's build.
#include <string>

#include "kit/generators.h"
#include "kit/sound_synthesis.h"
#include "sound/builtin_effect_names.h"

namespace vh::kit {

void WriteSounds(KitContext& kit) {
  for (std::string_view name : kBuiltInEffectNames)
    kit.out.PutAsset("sound\\" + std::string(name) + ".wav", EffectWave(name));
  for (int n = 1; n <= kMusicCount; ++n)
    kit.out.PutData("wav\\" + std::to_string(n) + ".wav", MusicWave(n));
}

}  // namespace vh::kit
