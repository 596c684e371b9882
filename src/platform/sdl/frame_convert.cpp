#include "platform/sdl/frame_convert.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VH_CONVERT_AVX2 1
#endif

namespace vh {
namespace {

#if defined(VH_CONVERT_AVX2)
// Sixteen pixels a time, as the SSE2 steps below; returns how many pixels it converted. The
// interleaves work within 128-bit lanes, so the two halves are put back in order after them.
__attribute__((target("avx2"))) size_t Convert555To8888Avx2(const uint16_t* src, uint32_t* dst,
                                                            size_t count) {
  const __m256i top5 = _mm256_set1_epi16(0xF8);
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(0xFF00));
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i b = _mm256_and_si256(_mm256_slli_epi16(p, 3), top5);
    const __m256i g = _mm256_and_si256(_mm256_srli_epi16(p, 2), top5);
    const __m256i r = _mm256_and_si256(_mm256_srli_epi16(p, 7), top5);
    const __m256i low = _mm256_or_si256(_mm256_slli_epi16(g, 8), b);
    const __m256i high = _mm256_or_si256(r, alpha);
    const __m256i words0 = _mm256_unpacklo_epi16(low, high);  // pixels 0-3 and 8-11
    const __m256i words1 = _mm256_unpackhi_epi16(low, high);  // pixels 4-7 and 12-15
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_permute2x128_si256(words0, words1, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8),
                        _mm256_permute2x128_si256(words0, words1, 0x31));
  }
  return i;
}

const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

void Convert555To8888(const uint16_t* src, uint32_t* dst, size_t count) {
  size_t i = 0;
#if defined(VH_CONVERT_AVX2)
  if (kHaveAvx2) i = Convert555To8888Avx2(src, dst, count);
#endif
#if defined(__SSE2__)
  // Per 16-bit lane each component is shifted to the top of a byte and masked (c * 8); then
  // low = G8 << 8 | B8 and high = 0xFF << 8 | R8 are interleaved into the little-endian words
  // B, G, R, 0xFF.
  const __m128i top5 = _mm_set1_epi16(0xF8);
  const __m128i alpha = _mm_set1_epi16(static_cast<short>(0xFF00));
  for (; i + 8 <= count; i += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i b = _mm_and_si128(_mm_slli_epi16(p, 3), top5);
    const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 2), top5);
    const __m128i r = _mm_and_si128(_mm_srli_epi16(p, 7), top5);
    const __m128i low = _mm_or_si128(_mm_slli_epi16(g, 8), b);
    const __m128i high = _mm_or_si128(r, alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi16(low, high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_unpackhi_epi16(low, high));
  }
#endif
  for (; i < count; ++i) dst[i] = Pixel555To8888(src[i]);
}

}  // namespace vh
