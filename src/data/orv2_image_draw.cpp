// The source-taking drawing operations of TOrv2Image. Each clips once, then walks row pointers
// over the clipped box; the hot loops (opaque copy, transparent copy, lighten) have SSE2 paths.
#include <algorithm>
#include <cstring>

#include "data/image_clip.h"
#include "data/orv2_image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vh {
namespace {

// Copies the pixels of s that are not key into d.
void CopyKeyedRow(uint16_t* d, const uint16_t* s, int32_t n, uint16_t key) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  for (; i + 8 <= n; i += 8) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i skip = _mm_cmpeq_epi16(sv, k);
    __m128i out = _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, sv));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  for (; i < n; ++i)
    if (s[i] != key) d[i] = s[i];
}

// Lighten one component: where s > d, (d * p + s * q) div 100 with q = 100 - p.
inline int LightenComponent(int d, int s, int p, int q) {
  return s > d ? (d * p + s * q) / 100 : d;
}

template <bool kIs555>
void LightenRow(uint16_t* d, const uint16_t* s, int32_t n, bool has_key, uint16_t key, int p) {
  const int q = 100 - p;
  constexpr int kRShift = kIs555 ? 10 : 11;
  constexpr int kGShift = kIs555 ? 5 : 6;
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i mask5 = _mm_set1_epi16(31);
  const __m128i pv = _mm_set1_epi16(static_cast<short>(p));
  const __m128i qv = _mm_set1_epi16(static_cast<short>(q));
  const __m128i div100 = _mm_set1_epi16(5243);  // floor(x / 100) = (x * 5243) >> 19, x < 43699
  const __m128i kv = _mm_set1_epi16(static_cast<short>(key));
  const __m128i blue = _mm_set1_epi16(0x001F);
  const __m128i keymask = has_key ? _mm_set1_epi16(-1) : _mm_setzero_si128();
  auto blend = [&](__m128i dc, __m128i sc) {
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(dc, pv), _mm_mullo_epi16(sc, qv));
    __m128i mixed = _mm_srli_epi16(_mm_mulhi_epu16(sum, div100), 3);
    __m128i gt = _mm_cmpgt_epi16(sc, dc);
    return _mm_or_si128(_mm_and_si128(gt, mixed), _mm_andnot_si128(gt, dc));
  };
  for (; i + 8 <= n; i += 8) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i r = blend(_mm_and_si128(_mm_srli_epi16(dv, kRShift), mask5),
                      _mm_and_si128(_mm_srli_epi16(sv, kRShift), mask5));
    __m128i g = blend(_mm_and_si128(_mm_srli_epi16(dv, kGShift), mask5),
                      _mm_and_si128(_mm_srli_epi16(sv, kGShift), mask5));
    __m128i b = blend(_mm_and_si128(dv, mask5), _mm_and_si128(sv, mask5));
    __m128i nd =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, kRShift), _mm_slli_epi16(g, kGShift)), b);
    __m128i skip =
        _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi16(sv, kv), keymask), _mm_cmpeq_epi16(sv, blue));
    __m128i out = _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, nd));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  for (; i < n; ++i) {
    const uint16_t sp = s[i];
    if ((has_key && sp == key) || sp == 0x001F) continue;
    const uint16_t dp = d[i];
    int r = LightenComponent((dp >> kRShift) & 31, (sp >> kRShift) & 31, p, q);
    int g = LightenComponent((dp >> kGShift) & 31, (sp >> kGShift) & 31, p, q);
    int b = LightenComponent(dp & 31, sp & 31, p, q);
    d[i] = static_cast<uint16_t>((r << kRShift) | (g << kGShift) | b);
  }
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

// Copies one opaque run: short runs inline, long ones through memcpy.
inline void CopyRun(uint16_t* d, const uint16_t* s, int32_t n) {
  if (n < 8) {
    for (int32_t i = 0; i < n; ++i) d[i] = s[i];
  } else if (n <= 64) {
    CopyShortRow(d, s, n);
  } else {
    std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
  }
}

}  // namespace

bool TOrv2Image::UseSpans(const TOrv2Image& src) {
  if (src.spans_valid_) return true;
  // A picture composed anew every frame is drawn once per change: testing its pixels directly
  // is cheaper than building runs. One drawn again unchanged gets its runs built.
  if (src.clean_draws_ < 1) {
    ++src.clean_draws_;
    return false;
  }
  src.PrepareSpans();
  return src.spans_valid_;
}

void TOrv2Image::Draw(const TOrv2Image* src, int32_t x, int32_t y, bool transparent) {
  if (src == nullptr) return;
  if (transparent) {
    DrawTransparent(*src, x, y);
    return;
  }
  ClipBox box = ClipPlacement(x, y, src->width_, src->height_, width_, height_);
  if (box.empty()) return;
  InvalidateSpans();
  const uint16_t* s = src->bits_.data() + static_cast<size_t>(box.src_y) * src->width_ + box.src_x;
  uint16_t* d = bits_.data() + static_cast<size_t>(box.dst_y) * width_ + box.dst_x;
  const int32_t src_w = src->width_;
  if (src == this) {  // drawn into itself: rows may overlap
    for (int32_t row = 0; row < box.h; ++row, s += src_w, d += width_)
      std::memmove(d, s, static_cast<size_t>(box.w) * sizeof(uint16_t));
#if defined(__SSE2__)
  } else if (box.w == 32) {  // a map tile: two rows loaded, then stored
    int32_t row = 0;
    for (; row + 2 <= box.h; row += 2, s += 2 * src_w, d += 2 * width_) {
      __m128i v[8];
      for (int k = 0; k < 4; ++k) {
        v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8 * k));
        v[4 + k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + src_w + 8 * k));
      }
      for (int k = 0; k < 4; ++k) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8 * k), v[k]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + width_ + 8 * k), v[4 + k]);
      }
    }
    if (row < box.h) CopyShortRow(d, s, box.w);
#endif
  } else if (box.w >= 8 && box.w <= 64) {
    for (int32_t row = 0; row < box.h; ++row, s += src_w, d += width_) CopyShortRow(d, s, box.w);
  } else {
    for (int32_t row = 0; row < box.h; ++row, s += src_w, d += width_)
      std::memcpy(d, s, static_cast<size_t>(box.w) * sizeof(uint16_t));
  }
}

void TOrv2Image::DrawTransparent(const TOrv2Image& src, int32_t x, int32_t y) {
  ClipBox box = ClipPlacement(x, y, src.width_, src.height_, width_, height_);
  if (box.empty()) return;
  InvalidateSpans();
  uint16_t* d = bits_.data() + static_cast<size_t>(box.dst_y) * width_ + box.dst_x;
  if (src.transparent_color_ > 0xFFFF) {  // no pixel can match: a plain copy
    const uint16_t* s = src.bits_.data() + static_cast<size_t>(box.src_y) * src.width_ + box.src_x;
    for (int32_t row = 0; row < box.h; ++row, s += src.width_, d += width_)
      std::memcpy(d, s, static_cast<size_t>(box.w) * sizeof(uint16_t));
    return;
  }
  if (!UseSpans(src) || !src.spans_pay_off_) {
    const uint16_t key = static_cast<uint16_t>(src.transparent_color_);
    const uint16_t* s = src.bits_.data() + static_cast<size_t>(box.src_y) * src.width_ + box.src_x;
    for (int32_t row = 0; row < box.h; ++row, s += src.width_, d += width_)
      CopyKeyedRow(d, s, box.w, key);
    return;
  }
  // d points at the target pixel of source column box.src_x; runs are in source columns.
  const int32_t clip_left = box.src_x;
  const int32_t clip_right = box.src_x + box.w;
  for (int32_t row = 0; row < box.h; ++row, d += width_) {
    const uint16_t* s = src.bits_.data() + static_cast<size_t>(box.src_y + row) * src.width_;
    std::span<const uint16_t> runs = src.RowRuns(box.src_y + row);
    for (size_t r = 0; r < runs.size(); r += 2) {
      int32_t start = std::max<int32_t>(runs[r], clip_left);
      int32_t end = std::min<int32_t>(runs[r] + runs[r + 1], clip_right);
      if (end > start) CopyRun(d + (start - clip_left), s + start, end - start);
    }
  }
}

void TOrv2Image::DrawKeyed(const TOrv2Image* src, int32_t x, int32_t y, uint16_t key,
                           std::span<const uint16_t, 65536> table) {
  if (src == nullptr) return;
  ClipBox box = ClipPlacement(x, y, src->width_, src->height_, width_, height_);
  if (box.empty()) return;
  InvalidateSpans();
  const uint32_t transparent = src->transparent_color_;
  const uint16_t* s = src->bits_.data() + static_cast<size_t>(box.src_y) * src->width_ + box.src_x;
  uint16_t* d = bits_.data() + static_cast<size_t>(box.dst_y) * width_ + box.dst_x;
  for (int32_t row = 0; row < box.h; ++row, s += src->width_, d += width_) {
    for (int32_t i = 0; i < box.w; ++i) {
      const uint16_t sp = s[i];
      if (sp == transparent) continue;
      d[i] = sp == key ? table[d[i]] : sp;
    }
  }
}

void TOrv2Image::DrawLighten(const TOrv2Image* src, int32_t x, int32_t y, int32_t percent) {
  if (src == nullptr) return;
  ClipBox box = ClipPlacement(x, y, src->width_, src->height_, width_, height_);
  if (box.empty()) return;
  InvalidateSpans();
  const int p = std::clamp<int32_t>(percent, 0, 100);
  const bool has_key = src->transparent_color_ <= 0xFFFF;
  const uint16_t key = static_cast<uint16_t>(src->transparent_color_);
  const uint16_t* s = src->bits_.data() + static_cast<size_t>(box.src_y) * src->width_ + box.src_x;
  uint16_t* d = bits_.data() + static_cast<size_t>(box.dst_y) * width_ + box.dst_x;
  for (int32_t row = 0; row < box.h; ++row, s += src->width_, d += width_) {
    if (is555_)
      LightenRow<true>(d, s, box.w, has_key, key, p);
    else
      LightenRow<false>(d, s, box.w, has_key, key, p);
  }
}

void TOrv2Image::DrawTinted(const TOrv2Image* src, int32_t x, int32_t y, uint16_t tint,
                            uint16_t add) {
  if (src == nullptr) return;
  ClipBox box = ClipPlacement(x, y, src->width_, src->height_, width_, height_);
  if (box.empty()) return;
  InvalidateSpans();
  const Rgb5 t = SplitRGB555(tint);
  const uint32_t transparent = src->transparent_color_;
  auto channel = [add](int level, int tint_part) {
    return std::min<int>(level * tint_part / 31 + add, 31);
  };
  const uint16_t* s = src->bits_.data() + static_cast<size_t>(box.src_y) * src->width_ + box.src_x;
  uint16_t* d = bits_.data() + static_cast<size_t>(box.dst_y) * width_ + box.dst_x;
  for (int32_t row = 0; row < box.h; ++row, s += src->width_, d += width_) {
    for (int32_t i = 0; i < box.w; ++i) {
      const uint16_t sp = s[i];
      if (sp == transparent) continue;
      const Rgb5 c = SplitRGB555(sp);
      if (c.R != 0 || c.B != 0) {
        d[i] = sp;
        continue;
      }
      uint16_t out = RGB555(channel(c.G, t.R), channel(c.G, t.G), channel(c.G, t.B));
      d[i] = out == 0 ? 1 : out;
    }
  }
}

}  // namespace vh
