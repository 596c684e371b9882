// vh-embed-effects OUT.cpp: writes the source file that stores the 20 built-in sound effects
// in the client program (their wave files as byte arrays, and the table the sound library
// reads them from). Run by the build.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/embedded_source.h"
#include "kit/sound_synthesis.h"
#include "sound/builtin_effect_names.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vh-embed-effects OUT.cpp\n");
    return 2;
  }
  std::string text =
      "// Written by vh-embed-effects from the kit's sound synthesis; do not edit.\n"
      "#include \"sound/builtin_effects.h\"\n\nnamespace vh {\nnamespace {\n\n";
  for (std::string_view name : vh::kBuiltInEffectNames) {
    text += vh::kit::ByteArray("kWave" + std::string(name), vh::kit::EffectWave(name));
  }
  text += "constexpr BuiltInEffectAsset kAssets[] = {\n";
  for (std::string_view name : vh::kBuiltInEffectNames)
    text += "    {\"" + std::string(name) + "\", kWave" + std::string(name) + "},\n";
  text +=
      "};\n\n}  // namespace\n\nstd::span<const BuiltInEffectAsset> BuiltInEffectAssets() {\n"
      "  return kAssets;\n}\n\n}  // namespace vh\n";

  return vh::kit::WriteSourceFile(argv[1], text) ? 0 : 1;
}
