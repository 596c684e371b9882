#pragma once
// The block kernels of TOrvImage::DrawMinMany: the minimum of a block of kMinBandRows target
// rows with every source block listed for it, kept in registers, for each vector width.
#include <cstdint>

#include "gfx/orv_image.h"
#include "gfx/vector_width.h"

namespace vh::min_block {

#if defined(VH_HAVE_AVX2)
// The largest of the bytes of n vectors.
VH_AVX2 inline uint8_t LargestByte(const __m256i* v, int n) {
  __m256i m = v[0];
  for (int r = 1; r < n; ++r) m = _mm256_max_epu8(m, v[r]);
  __m128i h = _mm_max_epu8(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1));
  h = _mm_max_epu8(h, _mm_srli_si128(h, 8));
  h = _mm_max_epu8(h, _mm_srli_si128(h, 4));
  h = _mm_max_epu8(h, _mm_srli_si128(h, 2));
  h = _mm_max_epu8(h, _mm_srli_si128(h, 1));
  return static_cast<uint8_t>(_mm_cvtsi128_si32(h));
}

// The minimum of a block of kMinBandRows rows of 64 target bytes with every source block
// listed (each the same rows at rows, rows + stride, ...), kept in registers: four rows of two
// vectors at a time, which leaves registers for the loads. The sources whose floor is 0 come
// first, the others from `others` on. A source whose floor over the rows taken (its part
// floors, over kMinPartRows rows) is not below every byte there lowers nothing, and rows of
// zeros take no more (looked at after every second source of floor 0 taken, the largest byte
// after every fourth of the others: often enough to stop early, seldom enough to cost little).
template <typename Source>
VH_AVX2 void MinBlockAvx2(uint8_t* d, int32_t d_stride, const Source* sources, uint32_t zeros,
                          const Source* others, uint32_t count) {
  constexpr int kRows = 4;  // of two vectors each
  constexpr int kVectors = 2 * kRows;
  static_assert(TOrvImage::kMinBandRows % kRows == 0 && TOrvImage::kMinPartRows % kRows == 0);
  for (int part = 0; part < TOrvImage::kMinBandRows; part += kRows, d += kRows * d_stride) {
    __m256i acc[kVectors];
    for (int r = 0; r < kRows; ++r) {
      acc[2 * r] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + r * d_stride));
      acc[2 * r + 1] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + r * d_stride + 32));
    }
    auto take = [&](const Source& source) VH_AVX2 {
      const intptr_t stride = source.stride;
      const uint8_t* s = source.rows + part * stride;
      for (int r = 0; r < kRows; ++r) {
        acc[2 * r] = _mm256_min_epu8(
            acc[2 * r], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + r * stride)));
        acc[2 * r + 1] = _mm256_min_epu8(
            acc[2 * r + 1],
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + r * stride + 32)));
      }
    };
    auto zero = [&]() VH_AVX2 {
      __m256i any = acc[0];
      for (int v = 1; v < kVectors; ++v) any = _mm256_or_si256(any, acc[v]);
      return _mm256_testz_si256(any, any) != 0;
    };
    uint8_t top = LargestByte(acc, kVectors);  // no byte of the part is above it
    if (top == 0) continue;                    // nothing lowers it
    // A source whose floor over the part is not below the part's largest byte lowers nothing.
    const int32_t floor_row = part & ~(TOrvImage::kMinPartRows - 1);
    auto lowers = [&](const Source& source) {
      return source.part_floors[floor_row * source.stride] < top;
    };
    bool done = false;
    uint32_t taken_zeros = 0;
    for (uint32_t k = 0; k < zeros && !done; ++k) {
      if (!lowers(sources[k])) continue;
      take(sources[k]);
      done = ++taken_zeros % 2 == 0 && zero();
    }
    top = done ? 0 : LargestByte(acc, kVectors);  // no byte of the block is above it
    uint32_t taken = 0;
    for (uint32_t k = 0; k < count && top > 0; ++k) {
      if (!lowers(others[k])) continue;
      take(others[k]);
      if (++taken % 4 == 0) top = LargestByte(acc, kVectors);
    }
    for (int r = 0; r < kRows; ++r) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + r * d_stride), acc[2 * r]);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + r * d_stride + 32), acc[2 * r + 1]);
    }
  }
}

// MinBlockAvx2 with one 64-byte vector a row, eight rows at a time.
VH_AVX512 inline uint8_t LargestByte(const __m512i* v, int n) {
  __m512i m = v[0];
  for (int r = 1; r < n; ++r) m = _mm512_max_epu8(m, v[r]);
  // Halved through memory: the compiler's own ways of taking half a 512-bit vector warn
  // wrongly of an uninitialised value.
  alignas(64) __m256i halves[2];
  _mm512_store_si512(halves, m);
  return LargestByte(halves, 2);
}

template <typename Source>
VH_AVX512 void MinBlockAvx512(uint8_t* d, int32_t d_stride, const Source* sources, uint32_t zeros,
                              const Source* others, uint32_t count) {
  constexpr int kRows = 8;
  static_assert(TOrvImage::kMinBandRows % kRows == 0 && kRows == TOrvImage::kMinPartRows);
  for (int part = 0; part < TOrvImage::kMinBandRows; part += kRows, d += kRows * d_stride) {
    __m512i acc[kRows];
    for (int r = 0; r < kRows; ++r) acc[r] = _mm512_loadu_si512(d + r * d_stride);
    auto take = [&](const Source& source) VH_AVX512 {
      const intptr_t stride = source.stride;
      const uint8_t* s = source.rows + part * stride;
      for (int r = 0; r < kRows; ++r)
        acc[r] = _mm512_min_epu8(acc[r], _mm512_loadu_si512(s + r * stride));
    };
    auto zero = [&]() VH_AVX512 {
      __m512i any = acc[0];
      for (int r = 1; r < kRows; ++r) any = _mm512_or_si512(any, acc[r]);
      return _mm512_test_epi8_mask(any, any) == 0;
    };
    uint8_t top = LargestByte(acc, kRows);  // no byte of the part is above it
    if (top == 0) continue;                 // nothing lowers it
    // A source whose floor over the part is not below the part's largest byte lowers nothing.
    const int32_t floor_row = part;
    auto lowers = [&](const Source& source) {
      return source.part_floors[floor_row * source.stride] < top;
    };
    bool done = false;
    uint32_t taken_zeros = 0;
    for (uint32_t k = 0; k < zeros && !done; ++k) {
      if (!lowers(sources[k])) continue;
      take(sources[k]);
      done = ++taken_zeros % 2 == 0 && zero();
    }
    top = done ? 0 : LargestByte(acc, kRows);
    uint32_t taken = 0;
    for (uint32_t k = 0; k < count && top > 0; ++k) {
      if (!lowers(others[k])) continue;
      take(others[k]);
      if (++taken % 4 == 0) top = LargestByte(acc, kRows);
    }
    for (int r = 0; r < kRows; ++r) _mm512_storeu_si512(d + r * d_stride, acc[r]);
  }
}
#endif

#if defined(__SSE2__)
// LargestByte and MinBlockAvx2 with blocks of 16 bytes.
inline uint8_t LargestByte(const __m128i* v, int n) {
  __m128i h = v[0];
  for (int r = 1; r < n; ++r) h = _mm_max_epu8(h, v[r]);
  h = _mm_max_epu8(h, _mm_srli_si128(h, 8));
  h = _mm_max_epu8(h, _mm_srli_si128(h, 4));
  h = _mm_max_epu8(h, _mm_srli_si128(h, 2));
  h = _mm_max_epu8(h, _mm_srli_si128(h, 1));
  return static_cast<uint8_t>(_mm_cvtsi128_si32(h));
}

template <typename Source>
void MinBlockSse2(uint8_t* d, int32_t d_stride, const Source* sources, uint32_t zeros,
                  const Source* others, uint32_t count) {
  constexpr int kRows = 8;
  static_assert(TOrvImage::kMinBandRows % kRows == 0 && kRows == TOrvImage::kMinPartRows);
  for (int part = 0; part < TOrvImage::kMinBandRows; part += kRows, d += kRows * d_stride) {
    __m128i acc[kRows];
    for (int r = 0; r < kRows; ++r)
      acc[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + r * d_stride));
    auto take = [&](const Source& source) {
      const intptr_t stride = source.stride;
      const uint8_t* s = source.rows + part * stride;
      for (int r = 0; r < kRows; ++r)
        acc[r] =
            _mm_min_epu8(acc[r], _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + r * stride)));
    };
    auto zero = [&] {
      __m128i any = acc[0];
      for (int r = 1; r < kRows; ++r) any = _mm_or_si128(any, acc[r]);
      return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
    };
    uint8_t top = LargestByte(acc, kRows);  // no byte of the part is above it
    if (top == 0) continue;                 // nothing lowers it
    // A source whose floor over the part is not below the part's largest byte lowers nothing.
    const int32_t floor_row = part;
    auto lowers = [&](const Source& source) {
      return source.part_floors[floor_row * source.stride] < top;
    };
    bool done = false;
    uint32_t taken_zeros = 0;
    for (uint32_t k = 0; k < zeros && !done; ++k) {
      if (!lowers(sources[k])) continue;
      take(sources[k]);
      done = ++taken_zeros % 2 == 0 && zero();
    }
    top = done ? 0 : LargestByte(acc, kRows);
    uint32_t taken = 0;
    for (uint32_t k = 0; k < count && top > 0; ++k) {
      if (!lowers(others[k])) continue;
      take(others[k]);
      if (++taken % 4 == 0) top = LargestByte(acc, kRows);
    }
    for (int r = 0; r < kRows; ++r)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + r * d_stride), acc[r]);
  }
}
#endif

}  // namespace vh::min_block
