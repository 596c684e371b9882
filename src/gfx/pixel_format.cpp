#include "gfx/pixel_format.h"

namespace vh {
namespace {
bool g_is555 = true;
}  // namespace

bool PixelFormatIs555() {
  return g_is555;
}
void SetPixelFormat555(bool is555) {
  g_is555 = is555;
}

}  // namespace vh
