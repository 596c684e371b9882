// varnholt-kit [options] OUT: writes the demo data set.
#include <getopt.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "kit/kit.h"

namespace {

const char* kUsage =
    "usage: varnholt-kit [options] OUT\n"
    "  Writes the demo data set into the folder OUT.\n"
    "  --assets=DIR     also write the program's own assets (the panel pictures and built-in\n"
    "                   sounds the client stores in itself) into DIR, to look at them\n"
    "  --sheet          also write a PNG contact sheet of every library into OUT/sheets\n"
    "  --unifont=FILE   the GNU Unifont .hex file (default /usr/share/unifont/unifont.hex)\n"
    "  -h, --help       show this text\n"
    "  -V, --version    show the version\n";

// why is null when getopt_long has already printed its own message. The result 2 marks a wrong
// command line, while main returns 1 when generating fails.
int UsageError(const char* why) {
  if (why != nullptr) std::fprintf(stderr, "varnholt-kit: %s\n", why);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  vh::kit::KitOptions options;
  // Starting at 256 keeps the codes of the long-only options clear of character values such as 'h'
  // and 'V', which share the same switch.
  enum { kAssets = 256, kSheet, kUnifont };
  static const option kOptions[] = {
      {"assets", required_argument, nullptr, kAssets},
      {"sheet", no_argument, nullptr, kSheet},
      {"unifont", required_argument, nullptr, kUnifont},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 1;  // getopt names the unknown option or the missing value itself
  for (int c; (c = getopt_long(argc, argv, "hV", kOptions, nullptr)) != -1;) {
    switch (c) {
      case kAssets:
        options.assets_dir = optarg;
        break;
      case kSheet:
        options.sheets = true;
        break;
      case kUnifont:
        options.unifont_hex = optarg;
        break;
      case 'h':
        // Requested help goes to stdout with exit code 0; after a usage error the same text goes
        // to stderr.
        std::fputs(kUsage, stdout);
        return 0;
      case 'V':
        std::printf("varnholt-kit %s\n", VH_VERSION);
        return 0;
      default:
        return UsageError(nullptr);
    }
  }
  // After the loop optind is the index of the first argument that is not an option, and exactly
  // one must remain. With "varnholt-kit --sheet data", argc is 3 and optind is 2, which passes;
  // without "data" both are 2 and the first message is shown.
  if (optind + 1 != argc)
    return UsageError(optind == argc ? "no output folder given"
                                     : "only one output folder is taken");
  options.out_dir = argv[optind];

  // A steady clock is used so that a change of the system time cannot distort the duration.
  const auto start = std::chrono::steady_clock::now();
  vh::kit::KitReport report;
  std::string error;
  if (!vh::kit::GenerateDataSet(options, report, error)) {
    std::fprintf(stderr, "varnholt-kit: %s\n", error.c_str());
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Without an assets folder the last two strings are empty, so that part of the line disappears.
  std::printf("varnholt-kit: %zu files in %s%s%s, %.2f s\n", report.files.size(),
              options.out_dir.c_str(), options.assets_dir.empty() ? "" : ", assets in ",
              options.assets_dir.c_str(), seconds);
  std::printf("varnholt-kit: Hangul font composes %d of 11172 syllables exactly\n",
              report.exact_syllables);
  return 0;
}
