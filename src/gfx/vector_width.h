#pragma once
// Which vector instructions the pixel loops may use, decided in one place.
//
// The 128-bit paths are compiled whenever the compiler targets SSE2 (always on x86-64). The
// 256-bit paths are compiled into functions marked VH_AVX2 and are taken only when the
// processor reports AVX2 at run time, the 512-bit ones into functions marked VH_AVX512 (the
// byte and word instructions of AVX-512 with its byte permutations, VBMI) only when it reports
// those, so one binary runs on every x86-64 machine. An operation without a 512-bit path takes
// its 256-bit one there.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VH_HAVE_AVX2 1
#define VH_AVX2 __attribute__((target("avx2")))
#define VH_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi")))
#endif

namespace vh {

// The widest vector instructions the drawing operations of TOrvImage and TOrv2Image use. By
// default the widest the processor has; a narrower one can be asked for (so that every path
// can be run against the plain rules). Asking for more than the processor has gives what it
// has.
enum class VectorWidth : uint8_t { kNone = 0, k128 = 1, k256 = 2, k512 = 3 };
void LimitVectorWidth(VectorWidth widest);
// The width the drawing operations use now, up to 256 bits: the operations with a 512-bit path
// ask Avx512Active() as well, the others take their 256-bit path whenever 512 bits are allowed.
VectorWidth ActiveVectorWidth();
// True when the 512-bit paths are taken (the processor has them and no narrower width was
// asked for).
bool Avx512Active();

}  // namespace vh
