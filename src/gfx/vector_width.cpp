#include "gfx/vector_width.h"

#include <algorithm>

namespace vh {
namespace {

VectorWidth WidestAvailable() {
#if defined(VH_HAVE_AVX2)
  // The AVX-512 checks include the operating system's saving of the wide registers.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx2"))
    return VectorWidth::k512;
  if (__builtin_cpu_supports("avx2")) return VectorWidth::k256;
#endif
#if defined(__SSE2__)
  return VectorWidth::k128;
#else
  return VectorWidth::kNone;
#endif
}

VectorWidth& WidthInUse() {
  static VectorWidth width = WidestAvailable();
  return width;
}

}  // namespace

void LimitVectorWidth(VectorWidth widest) {
  WidthInUse() = std::min(widest, WidestAvailable());
}

VectorWidth ActiveVectorWidth() {
  return std::min(WidthInUse(), VectorWidth::k256);
}

bool Avx512Active() {
  return WidthInUse() == VectorWidth::k512;
}

}  // namespace vh
