#include "gfx/zero_cells.h"

#include <algorithm>

namespace vh {

void StampZeroCells::Build(const uint8_t* bytes, int32_t width, int32_t height, int32_t stride) {
  const size_t sum_stride = static_cast<size_t>(width) + 1;
  sums_.assign(sum_stride * (static_cast<size_t>(height) + 1), 0);
  for (int32_t y = 0; y < height; ++y) {
    int32_t row_sum = 0;
    for (int32_t x = 0; x < width; ++x) {
      row_sum += bytes[static_cast<size_t>(y) * stride + x] != 0 ? 1 : 0;
      sums_[(y + 1) * sum_stride + x + 1] = sums_[y * sum_stride + x + 1] + row_sum;
    }
  }
  auto zero = [&](int32_t x, int32_t y) {  // the cell with its top-left at source (x, y)
    const size_t top = static_cast<size_t>(y) * sum_stride, bottom = top + kZeroCell * sum_stride;
    return sums_[bottom + x + kZeroCell] - sums_[bottom + x] - sums_[top + x + kZeroCell] +
               sums_[top + x] ==
           0;
  };
  const int32_t across = width / kZeroCell + 2;
  words_ = (across + 63) / 64;
  rows_per_placement_ = height / kZeroCell + 2;
  bits_.assign(static_cast<size_t>(kZeroCell * kZeroCell) * rows_per_placement_ * words_, 0);
  any_ = false;
  for (int32_t py = 0; py < kZeroCell; ++py)
    for (int32_t px = 0; px < kZeroCell; ++px) {
      Placement& placement = placements_[py * kZeroCell + px];
      placement = {rows_per_placement_, 0};
      // Cell (i, j) from the one the top-left lies in starts at source (8 i - px, 8 j - py).
      for (int32_t j = py == 0 ? 0 : 1; kZeroCell * j - py + kZeroCell <= height; ++j) {
        uint64_t* row =
            bits_.data() + (static_cast<size_t>(py * kZeroCell + px) * rows_per_placement_ +
                            static_cast<size_t>(j)) *
                               static_cast<size_t>(words_);
        bool set = false;
        for (int32_t i = px == 0 ? 0 : 1; kZeroCell * i - px + kZeroCell <= width; ++i) {
          if (!zero(kZeroCell * i - px, kZeroCell * j - py)) continue;
          row[i / 64] |= uint64_t{1} << (i % 64);
          set = true;
        }
        if (!set) continue;
        placement.first = std::min(placement.first, j);
        placement.rows = j + 1;
        any_ = true;
      }
    }
}

void ZeroCover::Reset(int32_t width, int32_t height) {
  columns_ = std::max(width, 0) / kZeroCell;
  rows_ = std::max(height, 0) / kZeroCell;
  words_ = (columns_ + 63) / 64;
  bits_.assign(static_cast<size_t>(rows_) * words_, 0);
  empty_ = true;
}

void ZeroCover::Add(const StampZeroCells& cells, int32_t x, int32_t y) {
  if (!cells.Any() || words_ == 0) return;
  // The cell of the top-left, rounded towards minus infinity, and the place in it.
  const int64_t qx = int64_t{x} >> 3, qy = int64_t{y} >> 3;
  const int32_t px = static_cast<int32_t>(x - qx * kZeroCell),
                py = static_cast<int32_t>(y - qy * kZeroCell);
  static_assert(kZeroCell == 8);
  const StampZeroCells::Placement& placement = cells.At(px, py);
  const int64_t j_begin = std::max<int64_t>(placement.first, -qy);
  const int64_t j_end = std::min<int64_t>(placement.rows, rows_ - qy);
  if (cells.Words() == 1 && qx >= 0 && qx < int64_t{64} * words_) {
    // A stamp of fewer than 64 cells across, not left of the target: each row of its cells
    // lands in one word or two.
    const int32_t word = static_cast<int32_t>(qx / 64), shift = static_cast<int32_t>(qx % 64);
    const bool second = shift != 0 && word + 1 < words_;
    for (int64_t j = j_begin; j < j_end; ++j) {
      const uint64_t v = *cells.Row(px, py, static_cast<int32_t>(j));
      uint64_t* to = bits_.data() + static_cast<size_t>(qy + j) * words_ + word;
      to[0] |= v << shift;
      if (second) to[1] |= v >> (64 - shift);
    }
    empty_ = empty_ && j_begin >= j_end;
    return;
  }
  for (int64_t j = j_begin; j < j_end; ++j) {
    const uint64_t* from = cells.Row(px, py, static_cast<int32_t>(j));
    uint64_t* to = bits_.data() + static_cast<size_t>(qy + j) * words_;
    for (int32_t w = 0; w < cells.Words(); ++w) {
      uint64_t v = from[w];
      if (v == 0) continue;
      int64_t base = qx + int64_t{64} * w;  // target cell of bit 0
      if (base < 0) {
        if (base <= -64) continue;
        v >>= -base;
        base = 0;
      }
      const int64_t word = base / 64, shift = base % 64;
      if (word >= words_) break;
      to[word] |= v << shift;
      if (shift != 0 && word + 1 < words_) to[word + 1] |= v >> (64 - shift);
      empty_ = false;
    }
  }
}

bool ZeroCover::Covers(int32_t x, int32_t y, int32_t w, int32_t h) const {
  if (empty_ || x < 0 || y < 0 || w <= 0 || h <= 0) return false;
  const int32_t c0 = x / kZeroCell, c1 = (x + w - 1) / kZeroCell;
  const int32_t r0 = y / kZeroCell, r1 = (y + h - 1) / kZeroCell;
  if (c1 >= columns_ || r1 >= rows_) return false;
  for (int32_t row = r0; row <= r1; ++row)
    for (int32_t word = c0 / 64; word <= c1 / 64; ++word) {
      const int32_t lo = std::max(c0 - 64 * word, 0), hi = std::min(c1 - 64 * word, 63);
      const uint64_t mask =
          (hi == 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1) & ~((uint64_t{1} << lo) - 1);
      if ((bits_[static_cast<size_t>(row * words_ + word)] & mask) != mask) return false;
    }
  return true;
}

}  // namespace vh
