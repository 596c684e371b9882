#pragma once
// Where light stamps set the light map to 0, found on a grid of 8 x 8 cells before the stamps
// are taken byte by byte. A cell that lies wholly in the zeros of one stamp ends as 0 whatever
// the other stamps hold, so a block of such cells is set to 0 at once and no other stamp has to
// be read over it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vh {

inline constexpr int32_t kZeroCell = 8;  // cells of 8 x 8 bytes

// The cells a stamp's bytes leave wholly 0, for each of its 64 placements against the cell grid
// (its top-left at column px, row py of a cell): a row of bits per row of cells.
class StampZeroCells {
 public:
  // From bytes rows of `stride` bytes, width x height of them.
  void Build(const uint8_t* bytes, int32_t width, int32_t height, int32_t stride);
  bool Any() const { return any_; }
  int32_t Words() const { return words_; }
  // Placement (px, py): `rows` rows of cells from the cell row the stamp's top-left lies in,
  // row j at Row(px, py, j) (Words() words, bit i = the i-th cell from the one its top-left
  // lies in); rows before `first` are empty.
  struct Placement {
    int32_t first = 0;
    int32_t rows = 0;
  };
  const Placement& At(int32_t px, int32_t py) const { return placements_[py * kZeroCell + px]; }
  const uint64_t* Row(int32_t px, int32_t py, int32_t j) const {
    return bits_.data() + (static_cast<size_t>(py * kZeroCell + px) * rows_per_placement_ +
                           static_cast<size_t>(j)) *
                              static_cast<size_t>(words_);
  }

 private:
  bool any_ = false;
  int32_t words_ = 0;
  int32_t rows_per_placement_ = 0;
  std::array<Placement, kZeroCell * kZeroCell> placements_{};
  std::vector<uint64_t> bits_;
  std::vector<int32_t> sums_;  // scratch: counts of non-zero bytes above and left of each place
};

// The cells of a target of width x height bytes that some stamp leaves wholly 0 (cells reaching
// past the target's edges are never counted).
class ZeroCover {
 public:
  void Reset(int32_t width, int32_t height);
  // Adds the cells of a stamp with its top-left at (x, y) of the target.
  void Add(const StampZeroCells& cells, int32_t x, int32_t y);
  bool Empty() const { return empty_; }
  // Whether every byte of columns [x, x + w) and rows [y, y + h) lies in a covered cell.
  bool Covers(int32_t x, int32_t y, int32_t w, int32_t h) const;

 private:
  int32_t columns_ = 0;  // whole cells across
  int32_t rows_ = 0;     // and down
  int32_t words_ = 0;
  bool empty_ = true;
  std::vector<uint64_t> bits_;
};

}  // namespace vh
