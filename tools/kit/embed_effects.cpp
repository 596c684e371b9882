// vh-embed-effects OUT.cpp: writes the source file that stores the 20 built-in sound effects
// in the client program (their wave files as byte arrays, and the table the sound library
// reads them from). Run by the build.
#include <cstdio>
#include <string>
#include <vector>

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
    const std::vector<uint8_t> wave = vh::kit::EffectWave(name);
    text += "constexpr uint8_t kWave" + std::string(name) + "[] = {";
    for (size_t i = 0; i < wave.size(); ++i) {
      text += (i % 24 == 0 ? "\n    " : " ") + std::to_string(wave[i]) + ",";
    }
    text += "\n};\n\n";
  }
  text += "constexpr BuiltInEffectAsset kAssets[] = {\n";
  for (std::string_view name : vh::kBuiltInEffectNames)
    text += "    {\"" + std::string(name) + "\", kWave" + std::string(name) + "},\n";
  text +=
      "};\n\n}  // namespace\n\nstd::span<const BuiltInEffectAsset> BuiltInEffectAssets() {\n"
      "  return kAssets;\n}\n\n}  // namespace vh\n";

  const std::string path = argv[1];
  const std::string temporary = path + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}
