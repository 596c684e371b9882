#pragma once
#include <string>
#include <vector>

#include "kit/kit_output.h"

namespace vh::kit {

struct KitOptions {
  std::string out_dir;     // the data folder to fill
  std::string assets_dir;  // the program's own assets (panel pictures, built-in sounds)
  bool sheets = false;     // also write PNG contact sheets of every library into OUT/sheets
  std::string unifont_hex = "/usr/share/unifont/unifont.hex";
};

struct KitReport {
  std::vector<std::string> files;  // every file written, relative to its folder's root
  int exact_syllables = 0;         // of the 11172, how many the Hangul font composes exactly
  int hangul_wrong_pixels = 0;     // pixels that differ over all syllables
};

// Writes the whole demo data set. Deterministic: the same bytes on every run. False, with a
// reason in error, when a file cannot be written or the font source cannot be read.
bool GenerateDataSet(const KitOptions& options, KitReport& report, std::string& error);

// The program's own panel pictures alone (panels\*.atz), kept in memory: what the build stores
// in the client. False, with a reason in error, when the font source cannot be read.
bool GenerateProgramAssets(const std::string& unifont_hex, std::vector<KitFile>& files,
                           std::string& error);

}  // namespace vh::kit
