#pragma once
// Darkening tables of the field form (FieldTables) applied sixteen pixels at a time with byte
// shuffles, for the darkness pass and for keyed copies that shade their target.
#include <array>
#include <cstdint>

#include "gfx/dark_tables.h"
#include "gfx/vector_width.h"

#if defined(VH_HAVE_AVX2)
namespace vh {

// One table's field form as byte shuffles: each 32-entry field table in two halves of 16,
// each half in both 128-bit lanes. Red is held shifted left by 2, so that looked up into the
// high byte of a pixel it lands at bits 10..14.
struct FieldVectors {
  __m256i red_low, red_high, green_low, green_high, blue_low, blue_high;
  __m256i top_flip, top_base;
};

VH_AVX2 inline FieldVectors MakeFieldVectors(const FieldTables& f) {
  auto halves = [](const std::array<uint8_t, 32>& t, int shift, __m256i& low,
                   __m256i& high) VH_AVX2 {
    alignas(16) uint8_t bytes[32];
    for (int i = 0; i < 32; ++i)
      bytes[i] = static_cast<uint8_t>(t[static_cast<size_t>(i)] << shift);
    low = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)));
    high =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes + 16)));
  };
  FieldVectors v;
  halves(f.red, 2, v.red_low, v.red_high);
  halves(f.green, 0, v.green_low, v.green_high);
  halves(f.blue, 0, v.blue_low, v.blue_high);
  v.top_flip = _mm256_set1_epi16(static_cast<short>((f.top_clear ^ f.top_set) & 0x8000));
  v.top_base = _mm256_set1_epi16(static_cast<short>(f.top_clear & 0x8000));
  return v;
}

// A 32-entry look-up of the field values 0..31 held in one byte of each 16-bit lane, the other
// byte 0. A shuffle gives zero where its index has bit 7 set: the biases steer indices 0..15 to
// the low half and 16..31 to the high half, and give the lane's other byte bit 7.
VH_AVX2 inline __m256i LookUp32(__m256i index, __m256i low, __m256i high, __m256i low_bias,
                                __m256i high_bias) {
  return _mm256_or_si256(_mm256_shuffle_epi8(low, _mm256_add_epi8(index, low_bias)),
                         _mm256_shuffle_epi8(high, _mm256_add_epi8(index, high_bias)));
}

// Sixteen pixels through one table's field form.
VH_AVX2 inline __m256i DarkenFields(__m256i p, const FieldVectors& f) {
  // Index in the low byte: +0x70 keeps 0..15 and zeroes 16..31, +0xF0 the other way round;
  // the high byte gets 0x80. For an index in the high byte the two bytes swap roles.
  const __m256i low_bias = _mm256_set1_epi16(static_cast<short>(0x8070));
  const __m256i high_bias = _mm256_set1_epi16(static_cast<short>(0x80F0));
  const __m256i low_bias_up = _mm256_set1_epi16(static_cast<short>(0x7080));
  const __m256i high_bias_up = _mm256_set1_epi16(static_cast<short>(0xF080));
  const __m256i field = _mm256_set1_epi16(31);
  const __m256i r = _mm256_and_si256(_mm256_srli_epi16(p, 2), _mm256_set1_epi16(0x1F00));
  const __m256i g = _mm256_and_si256(_mm256_srli_epi16(p, 5), field);
  const __m256i b = _mm256_and_si256(p, field);
  const __m256i red = LookUp32(r, f.red_low, f.red_high, low_bias_up, high_bias_up);
  const __m256i green = LookUp32(g, f.green_low, f.green_high, low_bias, high_bias);
  const __m256i blue = LookUp32(b, f.blue_low, f.blue_high, low_bias, high_bias);
  const __m256i top = _mm256_xor_si256(_mm256_and_si256(p, f.top_flip), f.top_base);
  return _mm256_or_si256(_mm256_or_si256(red, _mm256_slli_epi16(green, 5)),
                         _mm256_or_si256(blue, top));
}

}  // namespace vh
#endif
