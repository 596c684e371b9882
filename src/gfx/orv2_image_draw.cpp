// The source-taking drawing operations of TOrv2Image. Each clips through ClippedRows and hands
// it one row operation; the hot rows (opaque copies, lighten) have vector paths. Transparent
// and keyed copies are in their own files.
#include <algorithm>
#include <cstring>

#include "gfx/orv2_image.h"
#include "gfx/surface16.h"
#include "gfx/vector_width.h"

namespace vh {
namespace {

// Lighten one component: where s > d, (d * p + s * q) div 100 with q = 100 - p.
inline int LightenComponent(int d, int s, int p, int q) {
  return s > d ? (d * p + s * q) / 100 : d;
}

// Always inlined, so that the 256-bit path's short rows run as its own code: a call into code
// built for 128-bit vectors, made with the upper halves of the vector registers in use, stalls.
template <bool kIs555>
__attribute__((always_inline)) inline void LightenPixels(uint16_t* d, const uint16_t* s, int32_t n,
                                                         bool has_key, uint16_t key, int p) {
  const int q = 100 - p;
  constexpr int kRShift = kIs555 ? 10 : 11;
  constexpr int kGShift = kIs555 ? 5 : 6;
  for (int32_t i = 0; i < n; ++i) {
    const uint16_t sp = s[i];
    if ((has_key && sp == key) || sp == 0x001F) continue;
    const uint16_t dp = d[i];
    int r = LightenComponent((dp >> kRShift) & 31, (sp >> kRShift) & 31, p, q);
    int g = LightenComponent((dp >> kGShift) & 31, (sp >> kGShift) & 31, p, q);
    int b = LightenComponent(dp & 31, sp & 31, p, q);
    d[i] = static_cast<uint16_t>((r << kRShift) | (g << kGShift) | b);
  }
}

#if defined(__SSE2__)
// The lighten blend eight pixels at a time. Per component c of target and source:
//   mixed = (dc * p + sc * q) div 100, result = max(dc, mixed).
// This is the rule "mixed where sc > dc, else dc": for sc > dc the weighted sum is at least
// 100 * dc, so mixed >= dc; for sc <= dc it is at most 100 * dc, so mixed <= dc.
// The red and green fields are first moved to bits 10..14 (c * 1024); the high half of their
// product with p * 64 is then exactly c * p. The sums stay below 3101, where
// (x * 5243) >> 19 equals x div 100 (x < 43699).
struct LightenVectors {
  LightenVectors(bool has_key, uint16_t key, int p)
      : p64(_mm_set1_epi16(static_cast<short>(p * 64))),
        q64(_mm_set1_epi16(static_cast<short>((100 - p) * 64))),
        p1(_mm_set1_epi16(static_cast<short>(p))),
        q1(_mm_set1_epi16(static_cast<short>(100 - p))),
        skip_a(_mm_set1_epi16(static_cast<short>(has_key ? key : 0x001F))),
        skip_b(_mm_set1_epi16(0x001F)) {}
  __m128i p64, q64, p1, q1, skip_a, skip_b;
  const __m128i high = _mm_set1_epi16(0x7C00);
  const __m128i low = _mm_set1_epi16(0x001F);
  const __m128i div100 = _mm_set1_epi16(5243);
};

// Blend of a component held as c * 1024 (bits 10..14); the result in the same place.
inline __m128i BlendHigh(__m128i dc, __m128i sc, const LightenVectors& v) {
  const __m128i sum = _mm_add_epi16(_mm_mulhi_epu16(dc, v.p64), _mm_mulhi_epu16(sc, v.q64));
  const __m128i mixed = _mm_srli_epi16(_mm_mulhi_epu16(sum, v.div100), 3);
  return _mm_max_epi16(dc, _mm_slli_epi16(mixed, 10));
}

// Blend of a component held in bits 0..4.
inline __m128i BlendLow(__m128i dc, __m128i sc, const LightenVectors& v) {
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(dc, v.p1), _mm_mullo_epi16(sc, v.q1));
  const __m128i mixed = _mm_srli_epi16(_mm_mulhi_epu16(sum, v.div100), 3);
  return _mm_max_epi16(dc, mixed);
}

template <bool kIs555>
inline __m128i RedHigh(__m128i px, const LightenVectors& v) {
  return _mm_and_si128(kIs555 ? px : _mm_srli_epi16(px, 1), v.high);
}
template <bool kIs555>
inline __m128i GreenHigh(__m128i px, const LightenVectors& v) {
  return _mm_and_si128(_mm_slli_epi16(px, kIs555 ? 5 : 4), v.high);
}

template <bool kIs555>
inline __m128i Lighten8(__m128i dv, __m128i sv, const LightenVectors& v) {
  __m128i r = BlendHigh(RedHigh<kIs555>(dv, v), RedHigh<kIs555>(sv, v), v);
  __m128i g = BlendHigh(GreenHigh<kIs555>(dv, v), GreenHigh<kIs555>(sv, v), v);
  const __m128i b = BlendLow(_mm_and_si128(dv, v.low), _mm_and_si128(sv, v.low), v);
  r = kIs555 ? r : _mm_slli_epi16(r, 1);
  g = _mm_srli_epi16(g, kIs555 ? 5 : 4);
  const __m128i nd = _mm_or_si128(_mm_or_si128(r, g), b);
  const __m128i skip = _mm_or_si128(_mm_cmpeq_epi16(sv, v.skip_a), _mm_cmpeq_epi16(sv, v.skip_b));
  return _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, nd));
}

template <bool kIs555>
void LightenRow(uint16_t* d, const uint16_t* s, int32_t n, bool has_key, uint16_t key, int p,
                const LightenVectors& v) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Lighten8<kIs555>(dv, sv, v));
  }
  if (i < n) LightenPixels<kIs555>(d + i, s + i, n - i, has_key, key, p);
}
#endif

#if defined(VH_HAVE_AVX2)
// The lighten blend sixteen pixels at a time, with one multiply a component. For a component
// where s > d, with t = s - d and q = 100 - p, (d * p + s * q) div 100 = d + (t * q) div 100;
// where s <= d the rule keeps d, which is the same sum with t = 0. So t is s - d saturated at
// 0, and the three components' gains are added to the target at once: none can carry into the
// next field, as d + gain <= s.
//
// Each component is taken where it lies in the pixel, as c * 2^k (k its lowest bit). For
// q < 100 the high half of (t * 2^k) * m, with m = ceil(65536 * q / 100), is 2^k * t * q / 100
// plus less than 2^k * 31 / 65536; as t * q / 100 is a whole number of hundredths, clearing the
// low k bits leaves ((t * q) div 100) * 2^k, already in place. q = 100 (kFull) gains t itself.
// Every (d, s, p) is checked by the equivalence tests.
struct LightenAvx2 {
  __m256i m, kept, skip_a, skip_b;
};

template <bool kIs555>
VH_AVX2 inline LightenAvx2 MakeLightenAvx2(bool has_key, uint16_t key, int p) {
  const int q = 100 - p;
  return {_mm256_set1_epi16(static_cast<short>((65536 * q + 99) / 100)),
          // The bits of the target the result keeps: the fields, not the spare bit.
          _mm256_set1_epi16(static_cast<short>(kIs555 ? 0x7FFF : 0xFFDF)),
          _mm256_set1_epi16(static_cast<short>(has_key ? key : 0x001F)), _mm256_set1_epi16(0x001F)};
}

// The gain of the component in the bits kMask of d and s.
template <bool kFull, uint16_t kMask>
VH_AVX2 inline __m256i LightenGain16(__m256i d, __m256i s, const LightenAvx2& v) {
  const __m256i mask = _mm256_set1_epi16(static_cast<short>(kMask));
  const __m256i t = _mm256_subs_epu16(_mm256_and_si256(s, mask), _mm256_and_si256(d, mask));
  if constexpr (kFull) return t;
  const __m256i gain = _mm256_mulhi_epu16(t, v.m);
  if constexpr ((kMask & 1) != 0) return gain;  // the field starts at bit 0: nothing below it
  return _mm256_and_si256(gain, mask);
}

template <bool kIs555, bool kFull>
VH_AVX2 inline __m256i Lighten16(__m256i dv, __m256i sv, const LightenAvx2& v) {
  // 5-5-5: red at bits 10..14, green 5..9, blue 0..4. 5-6-5: red 11..15, the green's upper
  // five bits 6..10 (its lowest bit is dropped, as the rule keeps five), blue 0..4.
  constexpr uint16_t kRed = kIs555 ? 0x7C00 : 0xF800, kGreen = kIs555 ? 0x03E0 : 0x07C0;
  const __m256i gains = _mm256_add_epi16(_mm256_add_epi16(LightenGain16<kFull, kRed>(dv, sv, v),
                                                          LightenGain16<kFull, kGreen>(dv, sv, v)),
                                         LightenGain16<kFull, 0x001F>(dv, sv, v));
  const __m256i nd = _mm256_add_epi16(_mm256_and_si256(dv, v.kept), gains);
  const __m256i skip =
      _mm256_or_si256(_mm256_cmpeq_epi16(sv, v.skip_a), _mm256_cmpeq_epi16(sv, v.skip_b));
  return _mm256_blendv_epi8(nd, dv, skip);
}

// The lighten blend over the clipped rows. A row's last partial group is the window of its
// last sixteen pixels, blended from the pixels read before the rest of the row is written:
// where it overlaps the group before, it writes what that group wrote.
template <bool kIs555, bool kFull>
VH_AVX2 void LightenRowsAvx2(const ClippedRows& rows, bool has_key, uint16_t key, int p) {
  const LightenAvx2 v = MakeLightenAvx2<kIs555>(has_key, key, p);
  auto blend = [&v](uint16_t* d, const uint16_t* s) VH_AVX2 {
    return Lighten16<kIs555, kFull>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d)),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)), v);
  };
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) VH_AVX2 {
    if (n < 16) {
      LightenPixels<kIs555>(d, s, n, has_key, key, p);
      return;
    }
    const __m256i last = blend(d + n - 16, s + n - 16);
    for (int32_t i = 0; i < n - 16; i += 16)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), blend(d + i, s + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 16), last);
  });
}
#endif

#if defined(VH_HAVE_AVX2)
// LightenGain16 and Lighten16 thirty-two pixels at a time.
template <bool kFull, uint16_t kMask>
VH_AVX512 inline __m512i LightenGain32(__m512i d, __m512i s, __m512i m) {
  const __m512i mask = _mm512_set1_epi16(static_cast<short>(kMask));
  const __m512i t = _mm512_subs_epu16(_mm512_and_si512(s, mask), _mm512_and_si512(d, mask));
  if constexpr (kFull) return t;
  const __m512i gain = _mm512_mulhi_epu16(t, m);
  if constexpr ((kMask & 1) != 0) return gain;
  return _mm512_and_si512(gain, mask);
}

struct LightenAvx512 {
  __m512i m, kept, skip_a, skip_b;
};

template <bool kIs555, bool kFull>
VH_AVX512 inline __m512i Lighten32(__m512i dv, __m512i sv, const LightenAvx512& v) {
  constexpr uint16_t kRed = kIs555 ? 0x7C00 : 0xF800, kGreen = kIs555 ? 0x03E0 : 0x07C0;
  const __m512i gains =
      _mm512_add_epi16(_mm512_add_epi16(LightenGain32<kFull, kRed>(dv, sv, v.m),
                                        LightenGain32<kFull, kGreen>(dv, sv, v.m)),
                       LightenGain32<kFull, 0x001F>(dv, sv, v.m));
  const __m512i nd = _mm512_add_epi16(_mm512_and_si512(dv, v.kept), gains);
  const __mmask32 skip =
      _mm512_cmpeq_epi16_mask(sv, v.skip_a) | _mm512_cmpeq_epi16_mask(sv, v.skip_b);
  return _mm512_mask_blend_epi16(skip, nd, dv);
}

// The lighten blend over the clipped rows; a row's last partial group is read and written
// under a mask, so nothing outside the row is touched.
template <bool kIs555, bool kFull>
VH_AVX512 void LightenRowsAvx512(const ClippedRows& rows, bool has_key, uint16_t key, int p) {
  const int q = 100 - p;
  const LightenAvx512 v{_mm512_set1_epi16(static_cast<short>((65536 * q + 99) / 100)),
                        _mm512_set1_epi16(static_cast<short>(kIs555 ? 0x7FFF : 0xFFDF)),
                        _mm512_set1_epi16(static_cast<short>(has_key ? key : 0x001F)),
                        _mm512_set1_epi16(0x001F)};
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) VH_AVX512 {
    int32_t i = 0;
    for (; i + 32 <= n; i += 32) {
      const __m512i dv = _mm512_loadu_si512(d + i), sv = _mm512_loadu_si512(s + i);
      _mm512_storeu_si512(d + i, Lighten32<kIs555, kFull>(dv, sv, v));
    }
    if (i == n) return;
    const __mmask32 tail = static_cast<__mmask32>((uint64_t{1} << (n - i)) - 1);
    const __m512i dv = _mm512_maskz_loadu_epi16(tail, d + i);
    const __m512i sv = _mm512_maskz_loadu_epi16(tail, s + i);
    _mm512_mask_storeu_epi16(d + i, tail, Lighten32<kIs555, kFull>(dv, sv, v));
  });
}
#endif

// The lighten blend over the clipped rows, with the widest vectors in use.
template <bool kIs555>
void LightenRows(const ClippedRows& rows, bool has_key, uint16_t key, int p) {
  const VectorWidth width = ActiveVectorWidth();
#if defined(VH_HAVE_AVX2)
  if (Avx512Active()) {
    if (p == 0)
      LightenRowsAvx512<kIs555, true>(rows, has_key, key, p);
    else
      LightenRowsAvx512<kIs555, false>(rows, has_key, key, p);
    return;
  }
  if (width == VectorWidth::k256) {
    if (p == 0)
      LightenRowsAvx2<kIs555, true>(rows, has_key, key, p);
    else
      LightenRowsAvx2<kIs555, false>(rows, has_key, key, p);
    return;
  }
#endif
#if defined(__SSE2__)
  if (width != VectorWidth::kNone) {
    const LightenVectors v(has_key, key, p);
    rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) {
      LightenRow<kIs555>(d, s, n, has_key, key, p, v);
    });
    return;
  }
#endif
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) {
    LightenPixels<kIs555>(d, s, n, has_key, key, p);
  });
}

// Copies a short row (8..64 pixels) with 16-byte moves, the last one overlapping; cheaper than
// a library call per row for tile-sized images. Each group of four is loaded before it is
// stored, so a store cannot stall the next load of the same group.
inline void CopyShortRow(uint16_t* d, const uint16_t* s, int32_t n) {
#if defined(__SSE2__)
  auto load = [s](int32_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)); };
  auto store = [d](int32_t at, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + at), v);
  };
  int32_t i = 0;
  for (; i + 32 <= n; i += 32) {
    __m128i a = load(i), b = load(i + 8), c = load(i + 16), e = load(i + 24);
    store(i, a);
    store(i + 8, b);
    store(i + 16, c);
    store(i + 24, e);
  }
  for (; i + 8 <= n; i += 8) store(i, load(i));
  if (i < n) store(n - 8, load(n - 8));
#else
  std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
#endif
}

// Copies a map tile's row of 32 pixels: all loads, then all stores.
inline void CopyTileRow(uint16_t* d, const uint16_t* s) {
#if defined(__SSE2__)
  __m128i v[4];
  for (int k = 0; k < 4; ++k) v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8 * k));
  for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8 * k), v[k]);
#else
  std::memcpy(d, s, 32 * sizeof(uint16_t));
#endif
}

}  // namespace

void TOrv2Image::Draw(const TOrv2Image* src, int32_t x, int32_t y, bool transparent) {
  if (src == nullptr) return;
  // A transparent colour outside 16 bits matches no pixel: the draw is a plain copy.
  if (transparent && src->transparent_color_ <= 0xFFFF) {
    DrawTransparent(*src, x, y);
    return;
  }
  const ClippedRows rows = ClipOnto(*src, x, y);
  if (rows.empty()) return;
  InvalidateSpans();
  if (src == this) {  // drawn into itself: rows may overlap
    rows.ForEach([](uint16_t* d, const uint16_t* s, int32_t n) {
      std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
    });
  } else if (rows.box().w == 32) {
    rows.ForEach([](uint16_t* d, const uint16_t* s, int32_t) { CopyTileRow(d, s); });
  } else if (rows.box().w >= 8 && rows.box().w <= 64) {
    rows.ForEach([](uint16_t* d, const uint16_t* s, int32_t n) { CopyShortRow(d, s, n); });
  } else {
    rows.ForEach([](uint16_t* d, const uint16_t* s, int32_t n) {
      std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
    });
  }
}

void TOrv2Image::DrawLighten(const TOrv2Image* src, int32_t x, int32_t y, int32_t percent) {
  if (src == nullptr) return;
  const ClippedRows rows = ClipOnto(*src, x, y);
  if (rows.empty()) return;
  InvalidateSpans();
  const int p = std::clamp<int32_t>(percent, 0, 100);
  const bool has_key = src->transparent_color_ <= 0xFFFF;
  const uint16_t key = static_cast<uint16_t>(src->transparent_color_);
  if (src == this) {  // drawn into itself: pixel by pixel in order, as DrawKeyed
    rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) {
      if (is555_)
        LightenPixels<true>(d, s, n, has_key, key, p);
      else
        LightenPixels<false>(d, s, n, has_key, key, p);
    });
  } else if (is555_) {
    LightenRows<true>(rows, has_key, key, p);
  } else {
    LightenRows<false>(rows, has_key, key, p);
  }
}

void TOrv2Image::DrawTinted(const TOrv2Image* src, int32_t x, int32_t y, uint16_t tint,
                            uint16_t add) {
  if (src == nullptr) return;
  const ClippedRows rows = ClipOnto(*src, x, y);
  if (rows.empty()) return;
  InvalidateSpans();
  const Rgb5 t = SplitRGB555(tint);
  const uint32_t transparent = src->transparent_color_;
  auto channel = [add](int level, int tint_part) {
    return std::min<int>(level * tint_part / 31 + add, 31);
  };
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      const uint16_t sp = s[i];
      if (sp == transparent) continue;
      const Rgb5 c = SplitRGB555(sp);
      if (c.R != 0 || c.B != 0) {
        d[i] = sp;
        continue;
      }
      const uint16_t out = RGB555(channel(c.G, t.R), channel(c.G, t.G), channel(c.G, t.B));
      d[i] = out == 0 ? 1 : out;
    }
  });
}

}  // namespace vh
