// Keyed copies of TOrv2Image: transparent source pixels are skipped, pixels equal to the key
// shade the target through a 65536-entry table (target := table[target]), all others are
// copied. Shading is not idempotent, so no pixel is ever done twice here.
#include <array>

#include "gfx/dark_fields_avx2.h"
#include "gfx/orv2_image.h"
#include "gfx/surface16.h"
#include "gfx/vector_width.h"

namespace vh {
namespace {

// A group of sixteen with this many shaded pixels or more gathers their table entries; fewer
// are looked up one by one.
constexpr int kGatherFrom = 8;

// Keyed copy of n pixels, one at a time: transparent skipped, key shades the target through
// table, the rest copied.
inline void KeyedPixels(uint16_t* d, const uint16_t* s, int32_t n, uint32_t transparent,
                        uint16_t key, const uint16_t* table) {
  for (int32_t i = 0; i < n; ++i) {
    const uint16_t sp = s[i];
    if (sp == transparent) continue;
    d[i] = sp == key ? table[d[i]] : sp;
  }
}

// Keyed copy of a row, eight pixels a time: the copied pixels are a vector select, and the key
// pixels of the group (found through the compare mask) then take table[target] one by one,
// from the target values loaded before the store (the lookup has no vector form).
// Always inlined, so that the 256-bit path's row tails run as its own code: a call into code
// built for 128-bit vectors, made with the upper halves of the vector registers in use, stalls.
__attribute__((always_inline)) inline void KeyedRow(uint16_t* d, const uint16_t* s, int32_t n,
                                                    uint32_t transparent, uint16_t key,
                                                    const uint16_t* table, bool vector) {
  int32_t i = 0;
#if defined(__SSE2__)
  const bool has_transparent = transparent <= 0xFFFF;
  const __m128i tv = _mm_set1_epi16(static_cast<short>(transparent));
  const __m128i tmask = has_transparent ? _mm_set1_epi16(-1) : _mm_setzero_si128();
  const __m128i kv = _mm_set1_epi16(static_cast<short>(key));
  for (; vector && i + 8 <= n; i += 8) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i skip = _mm_and_si128(_mm_cmpeq_epi16(sv, tv), tmask);
    const __m128i keyed = _mm_andnot_si128(skip, _mm_cmpeq_epi16(sv, kv));
    const __m128i out = _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, sv));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    // Two mask bits a pixel; the even ones name the key pixels.
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(keyed)) & 0x5555u;
    if (mask == 0) continue;
    alignas(16) uint16_t before[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(before), dv);
    do {
      const int j = __builtin_ctz(mask) >> 1;
      d[i + j] = table[before[j]];
      mask &= mask - 1;
    } while (mask != 0);
  }
#else
  (void)vector;
#endif
  KeyedPixels(d + i, s + i, n - i, transparent, key, table);
}

#if defined(VH_HAVE_AVX2)
// table[v] for the sixteen targets of dv, gathered where mask (one per pixel) is set, else 0.
// A gather reads 32 bits, so the entry of 0xFFFF, the table's last, is taken from `last`
// instead: reading it would read past the table.
VH_AVX2 inline __m256i Shade16(__m256i dv, __m256i mask, const uint16_t* table, __m256i last) {
  const __m256i top = _mm256_set1_epi16(-1);
  const __m256i at_end = _mm256_cmpeq_epi16(dv, top);
  const __m256i gather = _mm256_andnot_si256(at_end, mask);
  auto half = [&](__m128i index16, __m128i mask16) VH_AVX2 {
    const __m256i index = _mm256_cvtepu16_epi32(index16);
    const __m256i lanes = _mm256_cvtepi16_epi32(mask16);
    const __m256i got = _mm256_mask_i32gather_epi32(
        _mm256_setzero_si256(), reinterpret_cast<const int*>(table), index, lanes, 2);
    return _mm256_and_si256(got, _mm256_set1_epi32(0xFFFF));
  };
  const __m256i lo = half(_mm256_castsi256_si128(dv), _mm256_castsi256_si128(gather));
  const __m256i hi = half(_mm256_extracti128_si256(dv, 1), _mm256_extracti128_si256(gather, 1));
  // packus works within 128-bit lanes: the quarters come out as 0, 2, 1, 3.
  const __m256i shaded = _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8);
  return _mm256_blendv_epi8(shaded, last, at_end);
}

// The vector form of split fields, made again only when they differ from the fields of the
// last calls: a frame draws hundreds of small keyed pictures (shadows, bubbles) through the same
// two tables, and making the vectors costs more than shading a small picture. One cache for each
// form (the shuffles of the 256-bit path, the word permutations of the 512-bit one).
template <typename Form>
const Form& CachedForm(const FieldTables& f, Form (*make)(const FieldTables&)) {
  struct Entry {
    bool used = false;
    FieldTables fields;
    Form form{};
  };
  thread_local std::array<Entry, 4> entries;
  thread_local size_t next = 0;
  for (const Entry& e : entries) {
    if (e.used && e.fields.red == f.red && e.fields.green == f.green && e.fields.blue == f.blue &&
        e.fields.top_clear == f.top_clear && e.fields.top_set == f.top_set)
      return e.form;
  }
  Entry& e = entries[next];
  next = (next + 1) % entries.size();
  e.used = true;
  e.fields = f;
  e.form = make(f);
  return e.form;
}

// KeyedRow sixteen pixels a time: groups wholly transparent are left alone, groups wholly of
// the key only shade their target. A table of the
// field form shades a group's key pixels with shuffles; otherwise the shaded pixels of a group
// with many of them are gathered, those of one with a few looked up one by one.
VH_AVX2 void KeyedRowsAvx2(const ClippedRows& rows, uint32_t transparent, uint16_t key,
                           const uint16_t* table, const FieldTables* fields) {
  const bool split = fields != nullptr && fields->split;
  static const FieldVectors kUnused{};
  const FieldVectors& shade = split ? CachedForm(*fields, MakeFieldVectors) : kUnused;
  const bool has_transparent = transparent <= 0xFFFF;
  const __m256i tv = _mm256_set1_epi16(static_cast<short>(transparent));
  const __m256i tmask = has_transparent ? _mm256_set1_epi16(-1) : _mm256_setzero_si256();
  const __m256i kv = _mm256_set1_epi16(static_cast<short>(key));
  const __m256i last = _mm256_set1_epi16(static_cast<short>(table[0xFFFF]));
  const __m256i all = _mm256_set1_epi16(-1);
  // Whether a source pixel of the key colour is always shaded (not skipped as transparent).
  const bool key_shades = !has_transparent || key != transparent;
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) VH_AVX2 {
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
      const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      if (key_shades && _mm256_movemask_epi8(_mm256_cmpeq_epi16(sv, kv)) == -1) {
        // A group wholly of the key (the inside of a bubble or a panel): only the target's
        // pixels through the table.
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            split ? DarkenFields(dv, shade) : Shade16(dv, all, table, last));
        continue;
      }
      const __m256i skip = _mm256_and_si256(_mm256_cmpeq_epi16(sv, tv), tmask);
      if (_mm256_movemask_epi8(skip) == -1) continue;
      const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
      const __m256i keyed = _mm256_andnot_si256(skip, _mm256_cmpeq_epi16(sv, kv));
      __m256i out = _mm256_blendv_epi8(sv, dv, skip);
      // Two mask bits a pixel; the even ones name the key pixels.
      unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(keyed)) & 0x55555555u;
      if (mask != 0 && split) {
        out = _mm256_blendv_epi8(out, DarkenFields(dv, shade), keyed);
        mask = 0;
      } else if (mask != 0 && __builtin_popcount(mask) >= kGatherFrom) {
        out = _mm256_blendv_epi8(out, Shade16(dv, keyed, table, last), keyed);
        mask = 0;
      }
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
      if (mask == 0) continue;
      // Stored as two halves: a 32-byte store does not forward to the 2-byte loads below.
      alignas(16) uint16_t before[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(before), _mm256_castsi256_si128(dv));
      _mm_store_si128(reinterpret_cast<__m128i*>(before + 8), _mm256_extracti128_si256(dv, 1));
      do {
        const int j = __builtin_ctz(mask) >> 1;
        d[i + j] = table[before[j]];
        mask &= mask - 1;
      } while (mask != 0);
    }
    if (i < n) KeyedRow(d + i, s + i, n - i, transparent, key, table, true);
  });
}

// One table's field form as 512-bit word permutations, 32 pixels a step: red with the top bit
// (64 entries, looked up by the pixel's bits 10..15) and green and blue (32 entries each). A
// word permutation reads only the low bits of its index, so each index is the pixel shifted.
struct FieldWords {
  __m512i red_top_low, red_top_high, green, blue;
};

VH_AVX512 FieldWords MakeFieldWords(const FieldTables& f) {
  alignas(64) uint16_t red_top[64], green[32], blue[32];
  for (size_t c = 0; c < 32; ++c) {
    const auto red = static_cast<uint16_t>((f.red[c] & 31) << 10);
    red_top[c] = static_cast<uint16_t>(red | (f.top_clear & 0x8000));
    red_top[c + 32] = static_cast<uint16_t>(red | (f.top_set & 0x8000));
    green[c] = static_cast<uint16_t>((f.green[c] & 31) << 5);
    blue[c] = f.blue[c] & 31;
  }
  FieldWords w;
  w.red_top_low = _mm512_load_si512(red_top);
  w.red_top_high = _mm512_load_si512(red_top + 32);
  w.green = _mm512_load_si512(green);
  w.blue = _mm512_load_si512(blue);
  return w;
}

// Thirty-two pixels through one table's field form.
VH_AVX512 inline __m512i ShadeFields32(__m512i p, const FieldWords& f) {
  // (The masked forms: the plain ones warn wrongly of an uninitialised value.)
  const __mmask32 all = ~__mmask32{0};
  const __m512i red_top =
      _mm512_permutex2var_epi16(f.red_top_low, _mm512_srli_epi16(p, 10), f.red_top_high);
  const __m512i green = _mm512_maskz_permutexvar_epi16(all, _mm512_srli_epi16(p, 5), f.green);
  const __m512i blue = _mm512_maskz_permutexvar_epi16(all, p, f.blue);
  return _mm512_ternarylogic_epi32(red_top, green, blue, 0xFE);  // a | b | c
}

// KeyedRow 32 pixels a time for a table of the field form, the row's last group through masked
// loads and stores: the copied pixels and the shaded key pixels are one masked store. (A table
// without the field form takes the 256-bit path: its gathers at this width are slower.)
VH_AVX512 void KeyedRowsAvx512(const ClippedRows& rows, uint32_t transparent, uint16_t key,
                               const FieldTables& fields) {
  const FieldWords& shade = CachedForm(fields, MakeFieldWords);
  const bool has_transparent = transparent <= 0xFFFF;
  const __m512i tv = _mm512_set1_epi16(static_cast<short>(transparent));
  const __m512i kv = _mm512_set1_epi16(static_cast<short>(key));
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) VH_AVX512 {
    for (int32_t i = 0; i < n; i += 32) {
      const __mmask32 in =
          n - i >= 32 ? ~__mmask32{0} : static_cast<__mmask32>((1u << (n - i)) - 1);
      const __m512i sv = _mm512_maskz_loadu_epi16(in, s + i);
      const __mmask32 skip = has_transparent ? _mm512_cmpeq_epi16_mask(sv, tv) : 0;
      const __mmask32 keyed = _mm512_mask_cmpeq_epi16_mask(in & ~skip, sv, kv);
      const __mmask32 write = in & ~skip;
      if (keyed == 0) {
        if (write != 0) _mm512_mask_storeu_epi16(d + i, write, sv);
        continue;
      }
      const __m512i dv = _mm512_maskz_loadu_epi16(keyed, d + i);
      _mm512_mask_storeu_epi16(d + i, write,
                               _mm512_mask_mov_epi16(sv, keyed, ShadeFields32(dv, shade)));
    }
  });
}
#endif

}  // namespace

void TOrv2Image::DrawKeyed(const TOrv2Image* src, int32_t x, int32_t y, uint16_t key,
                           std::span<const uint16_t, 65536> table, const FieldTables* fields) {
  if (src == nullptr) return;
  const ClippedRows rows = ClipOnto(*src, x, y);
  if (rows.empty()) return;
  InvalidateSpans();
  const uint32_t transparent = src->transparent_color_;
  const VectorWidth width = ActiveVectorWidth();
  if (src == this) {  // drawn into itself: rows may overlap, pixel by pixel in order
    rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) {
      KeyedPixels(d, s, n, transparent, key, table.data());
    });
    return;
  }
#if defined(VH_HAVE_AVX2)
  if (Avx512Active() && fields != nullptr && fields->split) {
    KeyedRowsAvx512(rows, transparent, key, *fields);
    return;
  }
  if (width == VectorWidth::k256) {
    KeyedRowsAvx2(rows, transparent, key, table.data(), fields);
    return;
  }
#endif
  const bool vector = width != VectorWidth::kNone;
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) {
    KeyedRow(d, s, n, transparent, key, table.data(), vector);
  });
}

}  // namespace vh
