#pragma once
// Which vector instructions the pixel loops may use, decided in one place.
//
// The 128-bit paths are compiled whenever the compiler targets SSE2 (always on x86-64). The
// 256-bit paths are compiled into functions marked VH_AVX2 and are taken only when the
// processor reports AVX2 at run time, so one binary runs on every x86-64 machine.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VH_HAVE_AVX2 1
#define VH_AVX2 __attribute__((target("avx2")))
#endif

namespace vh {

// The widest vector instructions the drawing operations of TOrvImage and TOrv2Image use. By
// default the widest the processor has; a narrower one can be asked for (so that every path
// can be run against the plain rules). Asking for more than the processor has gives what it
// has.
enum class VectorWidth : uint8_t { kNone = 0, k128 = 1, k256 = 2 };
void LimitVectorWidth(VectorWidth widest);
// The width the drawing operations use now.
VectorWidth ActiveVectorWidth();

}  // namespace vh
