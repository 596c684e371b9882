// Transparent drawing of TOrv2Image: pixels equal to the source's transparent colour leave the
// target as it is, all others are copied.
//
// Two ways, chosen per source: a vector select over whole rows (source where it is not the key,
// else target), or copies of the source's cached opaque runs. The select reads the target as
// well, but costs the same for every row; the runs read only the source, but pay for each run.
// So the runs are taken for pictures that are mostly transparent or have long runs.
#include <algorithm>

#include "gfx/orv2_image.h"
#include "gfx/surface16.h"
#include "gfx/vector_width.h"

namespace vh {
namespace {

// The plain rule over n pixels, in order (also right for a target that is its own source).
inline void SelectPixels(uint16_t* d, const uint16_t* s, int32_t n, uint16_t key) {
  for (int32_t i = 0; i < n; ++i)
    if (s[i] != key) d[i] = s[i];
}

#if defined(__SSE2__)
inline __m128i Load8(const uint16_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store8(uint16_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

inline __m128i Select8(const uint16_t* d, const uint16_t* s, __m128i key) {
  const __m128i sv = Load8(s), dv = Load8(d);
  const __m128i skip = _mm_cmpeq_epi16(sv, key);
  return _mm_or_si128(_mm_and_si128(skip, dv), _mm_andnot_si128(skip, sv));
}

// The select over a row of n pixels. A pixel selected twice comes out the same, so the last
// group may overlap the one before; it is read before the others are written, so that no load
// waits on an overlapping store.
inline void SelectRow8(uint16_t* d, const uint16_t* s, int32_t n, uint16_t key) {
  if (n < 8) {
    SelectPixels(d, s, n, key);
    return;
  }
  const __m128i kv = _mm_set1_epi16(static_cast<short>(key));
  const __m128i last = Select8(d + n - 8, s + n - 8, kv);
  for (int32_t i = 0; i < n - 8; i += 8) Store8(d + i, Select8(d + i, s + i, kv));
  Store8(d + n - 8, last);
}

// Copies one opaque run: short runs pixel by pixel, others with 16-byte moves, the last one
// overlapping inside the run.
inline void CopyRun8(uint16_t* d, const uint16_t* s, int32_t n) {
  if (n < 8) {
    for (int32_t i = 0; i < n; ++i) d[i] = s[i];
    return;
  }
  const __m128i last = Load8(s + n - 8);
  for (int32_t i = 0; i < n - 8; i += 8) Store8(d + i, Load8(s + i));
  Store8(d + n - 8, last);
}
#endif

#if defined(VH_HAVE_AVX2)
VH_AVX2 inline __m256i Load16(const uint16_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
VH_AVX2 inline void Store16(uint16_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

VH_AVX2 inline __m256i Select16(const uint16_t* d, const uint16_t* s, __m256i key) {
  const __m256i sv = Load16(s);
  return _mm256_blendv_epi8(sv, Load16(d), _mm256_cmpeq_epi16(sv, key));
}

// SelectRow8 sixteen pixels a time.
VH_AVX2 void SelectRowsAvx2(const ClippedRows& rows, uint16_t key) {
  const __m256i kv = _mm256_set1_epi16(static_cast<short>(key));
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t n) VH_AVX2 {
    if (n < 16) {
      SelectRow8(d, s, n, key);
      return;
    }
    const __m256i last = Select16(d + n - 16, s + n - 16, kv);
    for (int32_t i = 0; i < n - 16; i += 16) Store16(d + i, Select16(d + i, s + i, kv));
    Store16(d + n - 16, last);
  });
}

// CopyRun8 with 32-byte moves for runs of 16 pixels or more.
VH_AVX2 inline void CopyRun16(uint16_t* d, const uint16_t* s, int32_t n) {
  if (n < 16) {
    CopyRun8(d, s, n);
    return;
  }
  const __m256i last = Load16(s + n - 16);
  for (int32_t i = 0; i < n - 16; i += 16) Store16(d + i, Load16(s + i));
  Store16(d + n - 16, last);
}
#endif

// A run in source columns cut to the clipped columns [left, right): its start in the row and
// its length, 0 when nothing of it is left.
inline void CutRun(const uint16_t* run, int32_t left, int32_t right, int32_t& at, int32_t& n) {
  const int32_t start = std::max<int32_t>(run[0], left);
  const int32_t end = std::min<int32_t>(run[0] + run[1], right);
  at = start - left;
  n = std::max(end - start, 0);
}

// Copies the runs of each clipped row. Written out for each vector width, so that the copies
// are inlined into the row loop (a call for every run costs as much as a short run).
#if defined(__SSE2__)
template <typename RowRuns>
void CopyRuns8(const ClippedRows& rows, RowRuns row_runs) {
  const int32_t left = rows.box().src_x, right = left + rows.box().w;
  if (left == 0 && right == rows.SourceWidth()) {  // whole rows: no run needs cutting
    rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t, int32_t row) {
      const std::span<const uint16_t> runs = row_runs(row);
      for (size_t r = 0; r < runs.size(); r += 2) CopyRun8(d + runs[r], s + runs[r], runs[r + 1]);
    });
    return;
  }
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t, int32_t row) {
    const std::span<const uint16_t> runs = row_runs(row);
    for (size_t r = 0; r < runs.size(); r += 2) {
      int32_t at, n;
      CutRun(&runs[r], left, right, at, n);
      CopyRun8(d + at, s + at, n);
    }
  });
}
#endif

#if defined(VH_HAVE_AVX2)
template <typename RowRuns>
VH_AVX2 void CopyRunsAvx2(const ClippedRows& rows, RowRuns row_runs) {
  const int32_t left = rows.box().src_x, right = left + rows.box().w;
  if (left == 0 && right == rows.SourceWidth()) {
    rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t, int32_t row) VH_AVX2 {
      const std::span<const uint16_t> runs = row_runs(row);
      for (size_t r = 0; r < runs.size(); r += 2) CopyRun16(d + runs[r], s + runs[r], runs[r + 1]);
    });
    return;
  }
  rows.ForEach([&](uint16_t* d, const uint16_t* s, int32_t, int32_t row) VH_AVX2 {
    const std::span<const uint16_t> runs = row_runs(row);
    for (size_t r = 0; r < runs.size(); r += 2) {
      int32_t at, n;
      CutRun(&runs[r], left, right, at, n);
      CopyRun16(d + at, s + at, n);
    }
  });
}
#endif

}  // namespace

void TOrv2Image::PrepareSpans() const {
  if (spans_valid_) return;
  if (width_ > 0xFFFF) return;  // runs are stored as 16-bit positions
  span_rows_.resize(static_cast<size_t>(height_) + 1);
  span_runs_.clear();
  const bool has_key = transparent_color_ <= 0xFFFF;
  const uint16_t key = static_cast<uint16_t>(transparent_color_);
  uint64_t opaque = 0;
  for (int32_t row = 0; row < height_; ++row) {
    span_rows_[row] = static_cast<uint32_t>(span_runs_.size());
    const uint16_t* s = bits_.data() + static_cast<size_t>(row) * width_;
    int32_t col = 0;
    while (col < width_) {
      while (col < width_ && has_key && s[col] == key) ++col;
      if (col >= width_) break;
      int32_t start = col;
      while (col < width_ && !(has_key && s[col] == key)) ++col;
      span_runs_.push_back(static_cast<uint16_t>(start));
      span_runs_.push_back(static_cast<uint16_t>(col - start));
      opaque += static_cast<uint64_t>(col - start);
    }
  }
  span_rows_[height_] = static_cast<uint32_t>(span_runs_.size());
  // Copying runs beats the select over whole rows when they leave out more than 40 % of the
  // picture, or when they are long (48 pixels on average): then a run costs little more than
  // its bytes.
  const uint64_t runs = span_runs_.size() / 2;
  const uint64_t area = static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_);
  spans_pay_off_ = opaque * 5 < area * 3 || opaque >= 48 * runs;
  spans_valid_ = true;
}

bool TOrv2Image::UseSpans(const TOrv2Image& src) {
  if (src.spans_valid_) return true;
  // A picture composed anew every frame is drawn once per change: selecting over its rows is
  // cheaper than building runs. One drawn again unchanged gets its runs built.
  if (src.clean_draws_ < 1) {
    ++src.clean_draws_;
    return false;
  }
  src.PrepareSpans();
  return src.spans_valid_;
}

void TOrv2Image::DrawTransparent(const TOrv2Image& src, int32_t x, int32_t y) {
  const ClippedRows rows = ClipOnto(src, x, y);
  if (rows.empty()) return;
  InvalidateSpans();
  const uint16_t key = static_cast<uint16_t>(src.transparent_color_);
  const VectorWidth width = ActiveVectorWidth();
  if (&src == this || width == VectorWidth::kNone) {  // rows may overlap: in order
    rows.ForEach([key](uint16_t* d, const uint16_t* s, int32_t n) { SelectPixels(d, s, n, key); });
    return;
  }
  const bool runs = UseSpans(src) && src.spans_pay_off_;
  const int32_t first_row = rows.box().src_y;
  auto row_runs = [&src, first_row](int32_t row) { return src.RowRuns(first_row + row); };
#if defined(VH_HAVE_AVX2)
  if (width == VectorWidth::k256) {
    if (runs)
      CopyRunsAvx2(rows, row_runs);
    else
      SelectRowsAvx2(rows, key);
    return;
  }
#endif
#if defined(__SSE2__)
  if (runs)
    CopyRuns8(rows, row_runs);
  else
    rows.ForEach([key](uint16_t* d, const uint16_t* s, int32_t n) { SelectRow8(d, s, n, key); });
#else
  (void)runs;
  (void)row_runs;
  rows.ForEach([key](uint16_t* d, const uint16_t* s, int32_t n) { SelectPixels(d, s, n, key); });
#endif
}

}  // namespace vh
