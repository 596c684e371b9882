#include "gfx/orv_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "gfx/image_clip.h"
#include "gfx/min_block.h"
#include "gfx/orv2_image.h"
#include "gfx/vector_width.h"

namespace vh {
namespace {

inline void MinRowScalar(uint8_t* d, const uint8_t* s, int32_t n) {
  for (int32_t i = 0; i < n; ++i) d[i] = std::min(d[i], s[i]);
}

// d[i] := min(d[i], s[i]) for n bytes. Taking the minimum twice changes nothing, so a row
// that is not a multiple of the vector ends with one vector overlapping the previous one.
inline void MinRow(uint8_t* d, const uint8_t* s, int32_t n) {
#if defined(__SSE2__)
  if (n >= 16) {
    auto min_at = [d, s](int32_t at) {
      return _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)));
    };
    // The last vector, which may overlap the one before, is loaded before anything is stored
    // (a load overlapping a store just made would wait for it).
    const __m128i last = min_at(n - 16);
    for (int32_t i = 0; i + 16 < n; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), min_at(i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 16), last);
    return;
  }
#endif
  MinRowScalar(d, s, n);
}

// A clipped DrawMin: row r of the box takes the source columns of spans[src_y + r] that lie
// in [clip_begin, clip_end); d points at the target byte of source column clip_begin.
struct MinBox {
  uint8_t* d;
  const uint8_t* s;  // source row src_y, column 0
  int32_t d_stride, s_stride, src_y, rows, clip_begin, clip_end;
};

template <bool kVector, typename Span>
void MinRows(const MinBox& box, const Span* spans) {
  uint8_t* d = box.d;
  const uint8_t* s = box.s;
  for (int32_t row = 0; row < box.rows; ++row, s += box.s_stride, d += box.d_stride) {
    const Span& span = spans[box.src_y + row];
    const int32_t begin = std::max(span.begin, box.clip_begin);
    const int32_t end = std::min(span.end, box.clip_end);
    if (begin >= end) continue;
    if (kVector)
      MinRow(d + (begin - box.clip_begin), s + begin, end - begin);
    else
      MinRowScalar(d + (begin - box.clip_begin), s + begin, end - begin);
  }
}

#if defined(VH_HAVE_AVX2)
VH_AVX2 inline __m256i MinAvx2(const uint8_t* d, const uint8_t* s) {
  return _mm256_min_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d)),
                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
}
VH_AVX2 inline void StoreAvx2(uint8_t* d, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v);
}

// MinRows with 32-byte vectors (rows of 32 bytes or more; shorter ones as MinRow).
template <typename Span>
VH_AVX2 void MinRowsAvx2(const MinBox& box, const Span* spans) {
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
#endif

// The stamps ordered by first row into out: a radix sort on the row clamped to 16 bits (two
// passes of a byte), which keeps the order of stamps on one row. Rows clamped together lie far
// above or below any image, where the order does not matter. Nothing is allocated once the
// vectors have grown to the batch.
void SortByRow(std::span<const TOrvImage::MinStamp> stamps, std::vector<TOrvImage::MinStamp>& out,
               std::vector<TOrvImage::MinStamp>& scratch) {
  auto key = [](const TOrvImage::MinStamp& s) {
    return static_cast<uint32_t>(std::clamp<int32_t>(s.y, -32768, 32767) + 32768);
  };
  out.resize(stamps.size());
  scratch.resize(stamps.size());
  std::array<uint32_t, 256> low{}, high{};
  for (const TOrvImage::MinStamp& s : stamps) {
    ++low[key(s) & 0xFF];
    ++high[key(s) >> 8];
  }
  uint32_t low_sum = 0, high_sum = 0;
  for (size_t b = 0; b < 256; ++b) {
    low_sum += std::exchange(low[b], low_sum);
    high_sum += std::exchange(high[b], high_sum);
  }
  for (const TOrvImage::MinStamp& s : stamps) scratch[low[key(s) & 0xFF]++] = s;
  for (const TOrvImage::MinStamp& s : scratch) out[high[key(s) >> 8]++] = s;
}

// Sets kMinBandRows rows of `width` bytes to 0.
inline void ZeroBlock(uint8_t* d, int32_t stride, int32_t width) {
  for (int32_t r = 0; r < TOrvImage::kMinBandRows; ++r, d += stride)
    std::memset(d, 0, static_cast<size_t>(width));
}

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
  padded_valid_ = false;
}

const uint8_t* TOrvImage::Padded() const {
  if (padded_valid_) return padded_.data();
  const size_t stride = static_cast<size_t>(PaddedStride());
  padded_.assign(stride * static_cast<size_t>(height_ + 2 * kMinBandRows), 255);
  for (int32_t row = 0; row < height_; ++row)
    std::memcpy(padded_.data() + static_cast<size_t>(row + kMinBandRows) * stride + kPadColumns,
                bits_.data() + static_cast<size_t>(row) * width_, static_cast<size_t>(width_));
  padded_valid_ = true;
  floors_block_ = 0;
  zero_cells_valid_ = false;
  return padded_.data();
}

const StampZeroCells& TOrvImage::ZeroCells() const {
  Padded();  // rebuilt with it
  if (!zero_cells_valid_) {
    zero_cells_.Build(bits_.data(), width_, height_, width_);
    zero_cells_valid_ = true;
  }
  return zero_cells_;
}

const uint8_t* TOrvImage::BlockFloors(int32_t block) const {
  const uint8_t* padded = Padded();
  if (floors_block_ == block) return floors_.data();
  const size_t stride = static_cast<size_t>(PaddedStride());
  const size_t rows = static_cast<size_t>(height_ + 2 * kMinBandRows);
  floors_.assign(padded, padded + stride * rows);
  // The smallest of `span` bytes from each place, doubled until it spans a block: across each
  // row, then down the columns (block and kMinBandRows are powers of two).
  for (size_t span = 1; span < static_cast<size_t>(block); span *= 2)
    for (size_t row = 0; row < rows; ++row) {
      uint8_t* f = floors_.data() + row * stride;
      for (size_t x = 0; x + span < stride; ++x) f[x] = std::min(f[x], f[x + span]);
    }
  for (size_t span = 1; span < static_cast<size_t>(kMinBandRows); span *= 2) {
    if (span == static_cast<size_t>(kMinPartRows)) part_floors_ = floors_;
    for (size_t row = 0; row + span < rows; ++row) {
      uint8_t* f = floors_.data() + row * stride;
      const uint8_t* below = f + span * stride;
      for (size_t x = 0; x < stride; ++x) f[x] = std::min(f[x], below[x]);
    }
  }
  floors_block_ = block;
  return floors_.data();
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
  // Band spans: entry r0 + kMinBandRows - 1 covers the source rows [r0, r0 + kMinBandRows).
  band_lowering_.assign(static_cast<size_t>(height_ + kMinBandRows - 1), LoweringSpan{});
  for (int32_t r0 = 1 - kMinBandRows; r0 < height_; ++r0) {
    LoweringSpan band{width_, 0};
    for (int32_t row = std::max(r0, 0); row < std::min(r0 + kMinBandRows, height_); ++row) {
      const LoweringSpan& span = lowering_[static_cast<size_t>(row)];
      if (span.begin >= span.end) continue;
      band.begin = std::min(band.begin, span.begin);
      band.end = std::max(band.end, span.end);
    }
    band_lowering_[static_cast<size_t>(r0 + kMinBandRows - 1)] = band;
  }
  lowering_for_ = ceiling;
  return lowering_.data();
}

void TOrvImage::DrawMin(const TOrvImage* src, int32_t x, int32_t y) {
  DrawMinRows(src, x, y, 0, height_);
}

void TOrvImage::DrawMinRows(const TOrvImage* src, int32_t x, int32_t y, int32_t row_begin,
                            int32_t row_end) {
  if (src == nullptr) return;
  ClipBox box = ClipPlacement(x, y, src->width_, src->height_, width_, height_);
  const int32_t top = std::max(box.dst_y, row_begin);
  const int32_t bottom = std::min(box.dst_y + box.h, row_end);
  box.src_y += top - box.dst_y;
  box.dst_y = top;
  box.h = bottom - top;
  if (box.empty() || ceiling_ == 0) return;  // nothing is below 0
  lowering_for_ = 0;  // this image's own bytes change (it may be a stamp elsewhere)
  padded_valid_ = false;
  const LoweringSpan* spans = src->LoweringSpans(ceiling_);
  const MinBox rows{bits_.data() + static_cast<size_t>(box.dst_y) * width_ + box.dst_x,
                    src->bits_.data() + static_cast<size_t>(box.src_y) * src->width_,
                    width_,
                    src->width_,
                    box.src_y,
                    box.h,
                    box.src_x,
                    box.src_x + box.w};
  switch (ActiveVectorWidth()) {
#if defined(VH_HAVE_AVX2)
    case VectorWidth::k256:
      MinRowsAvx2(rows, spans);
      return;
#endif
    case VectorWidth::kNone:
      MinRows<false>(rows, spans);
      return;
    default:
      MinRows<true>(rows, spans);
      return;
  }
}

void TOrvImage::DrawMinMany(std::span<const MinStamp> stamps) {
  if (stamps.empty() || ceiling_ == 0) return;
  const VectorWidth vector = ActiveVectorWidth();
  const bool wide = Avx512Active();  // same blocks as with 256 bits, a vector a row
  const int shift = vector == VectorWidth::k256 ? 6 : 4;
  const int32_t block = int32_t{1} << shift;
  bool each = vector == VectorWidth::kNone || width_ < block || height_ < kMinBandRows;
  int64_t top = height_, bottom = 0;  // the rows any stamp reaches
  for (const MinStamp& stamp : stamps) {
    if (stamp.src == nullptr) continue;
    each = each || stamp.src == this;  // read while written: in order, as DrawMin does
    top = std::min<int64_t>(top, std::max<int64_t>(stamp.y, 0));
    bottom = std::max<int64_t>(bottom,
                               std::min<int64_t>(int64_t{stamp.y} + stamp.src->height_, height_));
  }
  if (each) {
    for (const MinStamp& stamp : stamps) DrawMin(stamp.src, stamp.x, stamp.y);
    return;
  }
  if (top >= bottom) return;
  lowering_for_ = 0;
  padded_valid_ = false;
  // By first row, so that each band looks only at the stamps that can reach it.
  SortByRow(stamps, sorted_stamps_, sort_scratch_);
  int32_t tallest = 0;
  for (const MinStamp& stamp : stamps)
    if (stamp.src != nullptr) tallest = std::max(tallest, stamp.src->height_);
  size_t first_stamp = 0, end_stamp_before = 0;
  // The cells that one stamp alone leaves 0 are found first: a block wholly in them is set to
  // 0 and takes no stamp (one partly in them takes its stamps as any other).
  cover_.Reset(width_, height_);
  for (const MinStamp& stamp : stamps)
    if (stamp.src != nullptr) cover_.Add(stamp.src->ZeroCells(), stamp.x, stamp.y);
  // Column blocks of 64 or 16 bytes; the last one ends at the right edge and may overlap the one
  // before it (a minimum taken twice changes nothing), as may the last band.
  const int32_t blocks = (width_ + block - 1) / block;
  auto block_start = [this, block](int32_t c) { return std::min(c * block, width_ - block); };
  const size_t n = stamps.size();
  block_counts_.assign(static_cast<size_t>(blocks), 0);
  block_others_.assign(static_cast<size_t>(blocks), 0);
  constexpr uint8_t kUnknown = 2;  // block_covered_: 1 covered, 0 not
  block_covered_.assign(static_cast<size_t>(blocks), kUnknown);
  if (block_sources_.size() < n * static_cast<size_t>(blocks))
    block_sources_.resize(n * static_cast<size_t>(blocks));
  // The source last looked at, with what its stamps read.
  const TOrvImage* seen = nullptr;
  const LoweringSpan* seen_spans = nullptr;
  const uint8_t* seen_padded = nullptr;
  const uint8_t* seen_floors = nullptr;
  const uint8_t* seen_part_floors = nullptr;
  for (int64_t band = top; band < bottom; band += kMinBandRows) {
    const int32_t b0 = static_cast<int32_t>(std::min<int64_t>(band, height_ - kMinBandRows));
    std::fill(block_counts_.begin(), block_counts_.end(), 0);
    std::fill(block_others_.begin(), block_others_.end(), 0);
    // Whole bands of zeros are passed over; a block is looked at when a stamp reaches it.
    if (cover_.Covers(0, b0, width_, kMinBandRows)) {
      ZeroBlock(bits_.data() + static_cast<size_t>(b0) * width_, width_, width_);
      continue;
    }
    std::fill(block_covered_.begin(), block_covered_.end(), kUnknown);
    while (first_stamp < n && int64_t{sorted_stamps_[first_stamp].y} + tallest <= b0)
      ++first_stamp;  // ends above this band and every later one
    size_t end_stamp = std::max(end_stamp_before, first_stamp);
    while (end_stamp < n && sorted_stamps_[end_stamp].y < b0 + kMinBandRows)
      ++end_stamp;  // the rest start below the band
    end_stamp_before = end_stamp;
    // Each block's list holds at most the stamps over the band: lists that close together
    // keep the writes in few cache lines.
    const size_t m = end_stamp - first_stamp;
    for (size_t i = first_stamp; i < end_stamp; ++i) {
      const MinStamp& stamp = sorted_stamps_[i];
      const TOrvImage* src = stamp.src;
      if (src == nullptr) continue;
      const int64_t r0 = int64_t{b0} - stamp.y;  // source row at the band's first row
      const int64_t rb = std::max<int64_t>(r0, 0);
      const int64_t re = std::min<int64_t>(r0 + kMinBandRows, src->height_);
      if (rb >= re) continue;
      if (src != seen) {  // most stamps of a batch share one image
        src->LoweringSpans(ceiling_);
        seen = src;
        seen_spans = src->band_lowering_.data();
        seen_padded = src->Padded();
        seen_floors = src->BlockFloors(block);
        seen_part_floors = src->part_floors_.data();
      }
      // Only the source columns below the ceiling can lower anything.
      const LoweringSpan& span = seen_spans[r0 + kMinBandRows - 1];
      const int64_t first = std::max<int64_t>(int64_t{stamp.x} + span.begin, 0);
      const int64_t last = std::min<int64_t>(int64_t{stamp.x} + span.end, width_);
      if (first >= last) continue;
      // Every block read lies in the padded copy: its first column is above x - block and
      // its last below x + width, its rows within kMinBandRows of the source's.
      const int64_t row_start = (r0 + kMinBandRows) * src->PaddedStride();
      const uint8_t* rows = seen_padded + row_start;
      const uint8_t* floors = seen_floors + row_start;
      const int32_t c0 = std::min(static_cast<int32_t>(first >> shift), blocks - 1);
      const int32_t c1 = std::min(static_cast<int32_t>((last - 1) >> shift), blocks - 1);
      for (int32_t c = c0; c <= c1; ++c) {
        uint8_t& covered = block_covered_[static_cast<size_t>(c)];
        if (covered == kUnknown) {
          covered = cover_.Covers(block_start(c), b0, block, kMinBandRows) ? 1 : 0;
          if (covered != 0)
            ZeroBlock(bits_.data() + static_cast<size_t>(b0) * width_ + block_start(c), width_,
                      block);
        }
        if (covered != 0) continue;  // already 0
        const int64_t column = int64_t{block_start(c)} - stamp.x + kPadColumns;
        const uint8_t floor = floors[column];
        if (floor >= ceiling_) continue;  // no byte of this block lowers the target
        // Floor 0 from the front of the block's list, the others from its back.
        uint32_t& count = floor == 0 ? block_counts_[static_cast<size_t>(c)]
                                     : block_others_[static_cast<size_t>(c)];
        const size_t at = floor == 0 ? count : m - 1 - count;
        ++count;
        block_sources_[static_cast<size_t>(c) * m + at] = {
            rows + column, seen_part_floors + row_start + column, src->PaddedStride(), floor};
      }
    }
    uint8_t* band_bits = bits_.data() + static_cast<size_t>(b0) * width_;
    for (int32_t c = 0; c < blocks; ++c) {
      const uint32_t zeros = block_counts_[static_cast<size_t>(c)];
      const uint32_t others = block_others_[static_cast<size_t>(c)];
      if (zeros + others == 0) continue;
      const BlockSource* sources = block_sources_.data() + static_cast<size_t>(c) * m;
#if defined(VH_HAVE_AVX2)
      if (wide) {
        min_block::MinBlockAvx512(band_bits + block_start(c), width_, sources, zeros,
                                  sources + m - others, others);
        continue;
      }
      if (vector == VectorWidth::k256) {
        min_block::MinBlockAvx2(band_bits + block_start(c), width_, sources, zeros,
                                sources + m - others, others);
        continue;
      }
#endif
#if defined(__SSE2__)
      min_block::MinBlockSse2(band_bits + block_start(c), width_, sources, zeros,
                              sources + m - others, others);
#endif
    }
  }
}

}  // namespace vh
