// The darkness pass: each pixel goes through the darkening table its light value picks.
#include <algorithm>
#include <cstring>

#include "gfx/dark_fields_avx2.h"
#include "gfx/dark_tables.h"
#include "gfx/vector_width.h"

namespace vh {
namespace {

// One table per possible light byte for the pass's level; values above 7 keep the pixel.
struct TableChoice {
  const uint16_t* table[256];
  uint8_t step[256];  // the table's number, 0 for the identity
};

void ChooseTables(int level, const DarkTables& tables, TableChoice& choice) {
  for (int l = 0; l < 256; ++l) {
    const int k = DarkStep(level, l);
    choice.step[l] = static_cast<uint8_t>(k);
    choice.table[l] = tables.Table(k).data();
  }
}

// A pixel at a time. The light map is made of stamps over a constant background: most runs of
// 16 bytes hold one value, whose table serves them all (and a table that keeps the pixel costs
// nothing).
void DarkenEach(uint16_t* p, const uint8_t* m, size_t n, const TableChoice& choice) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    uint64_t a, b;
    std::memcpy(&a, m + i, 8);
    std::memcpy(&b, m + i + 8, 8);
    if (a == b && a == (a & 0xFF) * 0x0101010101010101ull) {
      if (choice.step[a & 0xFF] == 0) continue;
      const uint16_t* table = choice.table[a & 0xFF];
      for (size_t k = i; k < i + 16; ++k) p[k] = table[p[k]];
      continue;
    }
    for (size_t k = i; k < i + 16; ++k) p[k] = choice.table[m[k]][p[k]];
  }
  for (; i < n; ++i) p[i] = choice.table[m[i]][p[i]];
}

#if defined(VH_HAVE_AVX2)
// Sixteen pixels whose light picked the table numbers in step, through the field forms.
VH_AVX2 inline void DarkenGroup(uint16_t* p, __m128i step, const FieldVectors* fields) {
  const __m128i zero = _mm_setzero_si128();
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(step, zero)) == 0xFFFF) return;  // all keep their value
  __m256i* at = reinterpret_cast<__m256i*>(p);
  const __m256i pixels = _mm256_loadu_si256(at);
  const __m128i first = _mm_shuffle_epi8(step, zero);
  const __m128i at_first = _mm_cmpeq_epi8(step, first);
  const int k_first = _mm_cvtsi128_si32(step) & 0xFF;
  if (_mm_movemask_epi8(at_first) == 0xFFFF) {
    _mm256_storeu_si256(at, DarkenFields(pixels, fields[k_first]));
    return;
  }
  // Most mixed groups lie across one edge of a pool of light and pick two tables: those of
  // their first and last pixels are applied side by side, any others one after another.
  const __m128i at_last = _mm_cmpeq_epi8(step, _mm_shuffle_epi8(step, _mm_set1_epi8(15)));
  const int k_last = _mm_extract_epi8(step, 15);
  __m256i out =
      _mm256_blendv_epi8(DarkenFields(pixels, fields[k_first]),
                         DarkenFields(pixels, fields[k_last]), _mm256_cvtepi8_epi16(at_last));
  uint32_t left = ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(at_first, at_last)));
  left &= 0xFFFF;
  if (left != 0) {
    alignas(16) uint8_t picked[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(picked), step);
    while (left != 0) {
      const uint8_t k = picked[__builtin_ctz(left)];
      const __m128i same = _mm_cmpeq_epi8(step, _mm_set1_epi8(static_cast<char>(k)));
      out = _mm256_blendv_epi8(out, DarkenFields(pixels, fields[k]), _mm256_cvtepi8_epi16(same));
      left &= ~static_cast<uint32_t>(_mm_movemask_epi8(same));
    }
  }
  _mm256_storeu_si256(at, out);
}

// The darkness pass through the field forms of the tables, 32 pixels a step: a step whose
// light picks one table goes through it at once (or is passed over when that table keeps the
// pixels); others are done as two groups of sixteen.
VH_AVX2 void DarkenFieldsAvx2(uint16_t* p, const uint8_t* m, size_t n, const DarkTables& tables,
                              const TableChoice& choice) {
  FieldVectors fields[kDarkTableCount + 1];
  for (int k = 0; k <= kDarkTableCount; ++k) fields[k] = MakeFieldVectors(tables.Fields(k));
  // Light bytes 0..15 pick their table number by a shuffle; 16 and above give 0 (bit 7 set
  // after the saturating bias), as their choice does.
  const __m256i step_table =
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(choice.step)));
  const __m256i bias = _mm256_set1_epi8(0x70);
  auto step_of = [&](const uint8_t* light) VH_AVX2 {
    return _mm256_shuffle_epi8(
        step_table,
        _mm256_adds_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(light)), bias));
  };
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i step = step_of(m + i);
    const __m256i first = _mm256_broadcastb_epi8(_mm256_castsi256_si128(step));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(step, first)) == -1) {
      const int k = _mm_cvtsi128_si32(_mm256_castsi256_si128(step)) & 0xFF;
      if (k == 0) continue;
      __m256i* at = reinterpret_cast<__m256i*>(p + i);
      _mm256_storeu_si256(at, DarkenFields(_mm256_loadu_si256(at), fields[k]));
      _mm256_storeu_si256(at + 1, DarkenFields(_mm256_loadu_si256(at + 1), fields[k]));
      continue;
    }
    DarkenGroup(p + i, _mm256_castsi256_si128(step), fields);
    DarkenGroup(p + i + 16, _mm256_extracti128_si256(step, 1), fields);
  }
  if (i + 16 <= n) {
    const __m128i light = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
    const __m128i step = _mm_shuffle_epi8(_mm256_castsi256_si128(step_table),
                                          _mm_adds_epu8(light, _mm256_castsi256_si128(bias)));
    DarkenGroup(p + i, step, fields);
    i += 16;
  }
  for (; i < n; ++i) p[i] = choice.table[m[i]][p[i]];
}

// The darkness pass through the field forms of all eight tables at once, 64 pixels a step,
// each pixel through the table its own light picks. The fields of the pixels are narrowed to
// bytes and looked up with the table number: for each field, entry 32 * k + c of a 256-byte
// plane is table k's value for c, and a byte permutation looks up 128 entries at a time. The
// top bit is a 16-entry look-up of 2 * k + bit.
struct FieldPlanes {
  __m512i red[4], green[4], blue[4];  // 64 entries each: tables 2j and 2j + 1
  __m512i top;                        // in each 128-bit lane: 0x80 where the top bit is set
};

VH_AVX512 void MakeFieldPlanes(const DarkTables& tables, FieldPlanes& planes) {
  alignas(64) uint8_t red[256], green[256], blue[256], top[64];
  for (int k = 0; k <= kDarkTableCount; ++k) {
    const FieldTables& f = tables.Fields(k);
    for (size_t c = 0; c < 32; ++c) {
      // Red is held shifted left by 2: looked up into the high byte of a pixel it lands at
      // bits 10..14.
      red[32 * k + c] = static_cast<uint8_t>(f.red[c] << 2);
      green[32 * k + c] = f.green[c];
      blue[32 * k + c] = f.blue[c];
    }
    for (int lane = 0; lane < 4; ++lane) {
      top[16 * lane + 2 * k] = f.top_clear != 0 ? 0x80 : 0;
      top[16 * lane + 2 * k + 1] = f.top_set != 0 ? 0x80 : 0;
    }
  }
  for (int j = 0; j < 4; ++j) {
    planes.red[j] = _mm512_load_si512(red + 64 * j);
    planes.green[j] = _mm512_load_si512(green + 64 * j);
    planes.blue[j] = _mm512_load_si512(blue + 64 * j);
  }
  planes.top = _mm512_load_si512(top);
}

// Entry index (0..255) of a 256-byte plane, 64 bytes at a time.
VH_AVX512 inline __m512i LookUp256(__m512i index, const __m512i* plane) {
  const __m512i low = _mm512_permutex2var_epi8(plane[0], index, plane[1]);
  const __m512i high = _mm512_permutex2var_epi8(plane[2], index, plane[3]);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

VH_AVX512 void DarkenPlanesAvx512(uint16_t* p, const uint8_t* m, size_t n, const DarkTables& tables,
                                  const TableChoice& choice) {
  FieldPlanes planes;
  MakeFieldPlanes(tables, planes);
  alignas(64) uint8_t steps[64], order[64];
  for (int i = 0; i < 64; ++i) {
    steps[i] = choice.step[i % 16];
    // Packing the words of two vectors into bytes interleaves them by 128-bit lanes: byte
    // 16 * j + i holds pixel 8 * j + i of the first (i < 8), 32 + 8 * j + i - 8 of the second.
    const int lane = i / 16, at = i % 16;
    order[i] = static_cast<uint8_t>(at < 8 ? 8 * lane + at : 32 + 8 * lane + at - 8);
  }
  const __m512i step_table = _mm512_load_si512(steps);
  const __m512i packed_order = _mm512_load_si512(order);
  const __m512i bias = _mm512_set1_epi8(0x70);
  const __m512i field = _mm512_set1_epi16(31);
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    // Light bytes 0..15 pick their table number by a shuffle; 16 and above give 0.
    // (The masked form: the plain one warns wrongly of an uninitialised value.)
    const __m512i light =
        _mm512_maskz_permutexvar_epi8(~__mmask64{0}, packed_order, _mm512_loadu_si512(m + i));
    const __m512i k = _mm512_shuffle_epi8(step_table, _mm512_adds_epu8(light, bias));
    if (_mm512_test_epi8_mask(k, k) == 0) continue;  // every pixel keeps its value
    const __m512i k32 = _mm512_slli_epi16(k, 5);     // k <= 7: nothing crosses a byte
    const __m512i a = _mm512_loadu_si512(p + i), b = _mm512_loadu_si512(p + i + 32);
    auto bytes = [&](int shift) VH_AVX512 {
      return _mm512_packus_epi16(_mm512_and_si512(_mm512_srli_epi16(a, shift), field),
                                 _mm512_and_si512(_mm512_srli_epi16(b, shift), field));
    };
    const __m512i red = LookUp256(_mm512_or_si512(bytes(10), k32), planes.red);
    const __m512i green = LookUp256(_mm512_or_si512(bytes(5), k32), planes.green);
    const __m512i blue = LookUp256(_mm512_or_si512(bytes(0), k32), planes.blue);
    const __m512i top_bits =
        _mm512_packus_epi16(_mm512_srli_epi16(a, 15), _mm512_srli_epi16(b, 15));
    const __m512i top =
        _mm512_shuffle_epi8(planes.top, _mm512_or_si512(_mm512_add_epi8(k, k), top_bits));
    // Low byte: green's low three bits and blue; high byte: top, red, green's high two bits.
    const __m512i low = _mm512_or_si512(
        blue, _mm512_and_si512(_mm512_slli_epi16(green, 5), _mm512_set1_epi8(char(0xE0))));
    const __m512i high = _mm512_ternarylogic_epi32(
        red, _mm512_and_si512(_mm512_srli_epi16(green, 3), _mm512_set1_epi8(0x03)), top, 0xFE);
    _mm512_storeu_si512(p + i, _mm512_unpacklo_epi8(low, high));
    _mm512_storeu_si512(p + i + 32, _mm512_unpackhi_epi8(low, high));
  }
  if (i < n) DarkenFieldsAvx2(p + i, m + i, n - i, tables, choice);
}
#endif

}  // namespace

void DarkenPixels(std::span<uint16_t> pixels, std::span<const uint8_t> light, int level,
                  const DarkTables& tables) {
  if (level == 0) return;  // no darkness: the picture stays as drawn
  TableChoice choice;
  ChooseTables(level, tables, choice);
  const size_t n = std::min(pixels.size(), light.size());
#if defined(VH_HAVE_AVX2)
  // The field forms serve when every table the level can pick has one.
  bool split = true;
  for (int l = 0; l < 8; ++l) split = split && tables.Fields(choice.step[l]).split;
  if (split && Avx512Active()) {
    DarkenPlanesAvx512(pixels.data(), light.data(), n, tables, choice);
    return;
  }
  if (split && ActiveVectorWidth() == VectorWidth::k256) {
    DarkenFieldsAvx2(pixels.data(), light.data(), n, tables, choice);
    return;
  }
#endif
  DarkenEach(pixels.data(), light.data(), n, choice);
}

}  // namespace vh
