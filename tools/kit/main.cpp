// varnholt-kit OUT [--assets DIR] [--sheet] [--unifont FILE]: writes the demo data set.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace {

const char* kUsage =
    "usage: varnholt-kit OUT [--assets DIR] [--sheet] [--unifont FILE]\n"
    "  Writes the demo data set into the folder OUT and the program's own assets (panel\n"
    "  pictures, built-in sounds) into DIR (default: OUT/../assets).\n"
    "  --sheet    also write a PNG contact sheet of every library into OUT/sheets\n"
    "  --unifont  the GNU Unifont .hex file (default /usr/share/unifont/unifont.hex)\n";

}  // namespace

int main(int argc, char** argv) {
  vh::kit::KitOptions options;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--sheet") {
      options.sheets = true;
    } else if ((a == "--assets" || a == "--unifont") && i + 1 < args.size()) {
      (a == "--assets" ? options.assets_dir : options.unifont_hex) = args[++i];
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!a.empty() && a[0] != '-' && options.out_dir.empty()) {
      options.out_dir = a;
    } else {
      std::fprintf(stderr, "varnholt-kit: unexpected argument '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (options.out_dir.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options.assets_dir.empty())
    options.assets_dir =
        (std::filesystem::path(options.out_dir) / ".." / "assets").lexically_normal().string();

  const auto start = std::chrono::steady_clock::now();
  vh::kit::KitReport report;
  std::string error;
  if (!vh::kit::GenerateDataSet(options, report, error)) {
    std::fprintf(stderr, "varnholt-kit: %s\n", error.c_str());
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("varnholt-kit: %zu files in %s (assets in %s), %.2f s\n", report.files.size(),
              options.out_dir.c_str(), options.assets_dir.c_str(), seconds);
  std::printf("varnholt-kit: Hangul font composes %d of 11172 syllables exactly\n",
              report.exact_syllables);
  return 0;
}
