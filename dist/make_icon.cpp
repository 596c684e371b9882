// varnholt-icon OUT.png SIZE: writes the program's icon as a PNG of SIZE x SIZE pixels. Run by
// the build for the installed icon files.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/png_file.h"
#include "platform/app_icon.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > 1024) {
    std::fputs("usage: varnholt-icon OUT.png SIZE (16..1024)\n", stderr);
    return 2;
  }
  std::string error;
  if (!vh::WritePngFile(argv[1], size, size, vh::PngChannels::kRgba, vh::DrawAppIcon(size),
                        error)) {
    std::fprintf(stderr, "varnholt-icon: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
