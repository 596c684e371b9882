#include "platform/sdl/frame_convert.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vh {

void Convert555To8888(const uint16_t* src, uint32_t* dst, size_t count) {
  size_t i = 0;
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
