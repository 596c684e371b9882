/*
 * Runs the generators over one shared KitContext, which ties together the output, the font and the
 * report. The font is loaded first, so a missing font file stops the run before anything is
 * written.
 */
#include "kit/kit.h"

#include "kit/generators.h"

namespace vh::kit {

bool GenerateDataSet(const KitOptions& options, KitReport& report, std::string& error) {
  Unifont font;
  if (!font.Load(options.unifont_hex, error)) return false;
  KitOutput out(options.out_dir, options.assets_dir, options.sheets);
  KitContext kit{out, font, report};
  using Generator = void (*)(KitContext&);
  for (Generator generate :
       {WriteTileLibraries, WriteObjectLibraries, WriteMaps, WriteSprites, WriteDescriptors,
        WriteItemsAndIcons, WriteBubblesAndEct, WriteFonts, WriteTables, WriteJpegs, WriteTexts,
        WriteSounds, WriteProgramAssets}) {
    generate(kit);
    if (!out.Ok()) break;
  }
  // Set before the error test, so a failed run still reports the files it did write.
  report.files = out.Files();
  if (!out.Ok()) {
    error = out.Error();
    return false;
  }
  // A negative count signals a failure that KitOutput does not know about.
  if (report.exact_syllables < 0) {
    error = "the Hangul font could not be built";
    return false;
  }
  return true;
}

bool GenerateProgramAssets(const std::string& unifont_hex, std::vector<KitFile>& files,
                           std::string& error) {
  Unifont font;
  if (!font.Load(unifont_hex, error)) return false;
  // With an empty assets root, PutAsset keeps its files in memory.
  KitOutput out({}, {}, false);
  KitReport report;
  KitContext kit{out, font, report};
  WriteProgramAssets(kit);
  files = out.Assets();
  return true;
}

}  // namespace vh::kit
