#include "data/orv_image.h"

#include <algorithm>

#include "data/image_clip.h"
#include "data/orv2_image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VH_HAVE_AVX2 1
#endif

namespace vh {
namespace {

// d[i] := min(d[i], s[i]) for n bytes. Taking the minimum twice changes nothing, so a row
// that is not a multiple of the vector ends with one vector overlapping the previous one.
inline void MinRow(uint8_t* d, const uint8_t* s, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  if (n >= 16) {
    auto min_at = [d, s](int32_t at) {
      return _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)));
    };
    // The last vector, which may overlap the one before, is loaded before anything is stored
    // (a load overlapping a store just made would wait for it).
    const __m128i last = min_at(n - 16);
    for (; i + 16 < n; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), min_at(i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 16), last);
    return;
  }
#endif
  for (; i < n; ++i) d[i] = std::min(d[i], s[i]);
}

// A clipped DrawMin: row r of the box takes the source columns of spans[src_y + r] that lie
// in [clip_begin, clip_end); d points at the target byte of source column clip_begin.
struct MinBox {
  uint8_t* d;
  const uint8_t* s;  // source row src_y, column 0
  int32_t d_stride, s_stride, src_y, rows, clip_begin, clip_end;
};

template <typename Span>
void MinRows(const MinBox& box, const Span* spans) {
  uint8_t* d = box.d;
  const uint8_t* s = box.s;
  for (int32_t row = 0; row < box.rows; ++row, s += box.s_stride, d += box.d_stride) {
    const Span& span = spans[box.src_y + row];
    const int32_t begin = std::max(span.begin, box.clip_begin);
    const int32_t end = std::min(span.end, box.clip_end);
    if (begin < end) MinRow(d + (begin - box.clip_begin), s + begin, end - begin);
  }
}

#if defined(VH_HAVE_AVX2)
__attribute__((target("avx2"))) inline __m256i MinAvx2(const uint8_t* d, const uint8_t* s) {
  return _mm256_min_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d)),
                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
}
__attribute__((target("avx2"))) inline void StoreAvx2(uint8_t* d, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
}

// MinRows with 32-byte vectors (rows of 32 bytes or more; shorter ones as MinRow).
template <typename Span>
__attribute__((target("avx2"))) void MinRowsAvx2(const MinBox& box, const Span* spans) {
  uint8_t* d = box.d;
  const uint8_t* s = box.s;
  for (int32_t row = 0; row < box.rows; ++row, s += box.s_stride, d += box.d_stride) {
    const Span& span = spans[box.src_y + row];
    const int32_t begin = std::max(span.begin, box.clip_begin);
    const int32_t end = std::min(span.end, box.clip_end);
    const int32_t n = end - begin;
    if (n <= 0) continue;
    uint8_t* dr = d + (begin - box.clip_begin);
    const uint8_t* sr = s + begin;
    if (n < 32) {
      MinRow(dr, sr, n);
      continue;
    }
    // As in MinRow: the last, overlapping vector is loaded first and stored last.
    const __m256i last = MinAvx2(dr + n - 32, sr + n - 32);
    for (int32_t i = 0; i + 32 < n; i += 32) StoreAvx2(dr + i, MinAvx2(dr + i, sr + i));
    StoreAvx2(dr + n - 32, last);
  }
}

// The 256-bit path is compiled for AVX2 and taken only when the processor has it.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

TOrvImage::TOrvImage(int32_t width, int32_t height, int32_t offset_x, int32_t offset_y)
    : OffsetX(offset_x),
      OffsetY(offset_y),
      width_(TOrv2Image::PaddedWidth(width)),
      height_(std::max<int32_t>(height, 0)),
      bits_(static_cast<size_t>(width_) * static_cast<size_t>(height_), FillValue) {}

uint8_t TOrvImage::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return bits_[static_cast<size_t>(y) * width_ + x];
}

void TOrvImage::Clear(uint8_t value) {
  std::fill(bits_.begin(), bits_.end(), value);
  ceiling_ = value;
  lowering_for_ = 0;
}

const TOrvImage::LoweringSpan* TOrvImage::LoweringSpans(uint8_t ceiling) const {
  if (lowering_for_ == ceiling) return lowering_.data();
  lowering_.assign(static_cast<size_t>(height_), LoweringSpan{});
  for (int32_t row = 0; row < height_; ++row) {
    const uint8_t* s = bits_.data() + static_cast<size_t>(row) * width_;
    int32_t begin = 0;
    while (begin < width_ && s[begin] >= ceiling) ++begin;
    int32_t end = width_;
    while (end > begin && s[end - 1] >= ceiling) --end;
    lowering_[static_cast<size_t>(row)] = {begin, end};
  }
  lowering_for_ = ceiling;
  return lowering_.data();
}

void TOrvImage::DrawMin(const TOrvImage* src, int32_t x, int32_t y) {
  if (src == nullptr) return;
  ClipBox box = ClipPlacement(x, y, src->width_, src->height_, width_, height_);
  if (box.empty() || ceiling_ == 0) return;  // nothing is below 0
  const LoweringSpan* spans = src->LoweringSpans(ceiling_);
  const MinBox rows{bits_.data() + static_cast<size_t>(box.dst_y) * width_ + box.dst_x,
                    src->bits_.data() + static_cast<size_t>(box.src_y) * src->width_,
                    width_,
                    src->width_,
                    box.src_y,
                    box.h,
                    box.src_x,
                    box.src_x + box.w};
#if defined(VH_HAVE_AVX2)
  if (HasAvx2()) {
    MinRowsAvx2(rows, spans);
    return;
  }
#endif
  MinRows(rows, spans);
}

}  // namespace vh
