#pragma once
#include <cstdint>
#include <span>
#include <vector>

// The image's draws pick their vector paths by the width in use (LimitVectorWidth).
#include "gfx/vector_width.h"
#include "gfx/zero_cells.h"

namespace vh {

// An 8-bit single-channel image (the scene's light maps): Width (rounded up to a multiple of
// 4) x Height bytes, row-major, top row first.
class TOrvImage {
 public:
  TOrvImage(int32_t width, int32_t height, int32_t offset_x = 0, int32_t offset_y = 0);

  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  static constexpr uint8_t FillValue = 0;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const uint8_t* Bits() const { return bits_.data(); }
  // Writable bytes. Forgets what is known about the values (see DrawMin); a pointer kept from
  // here must not be written after the image has been drawn with or into again.
  uint8_t* Bits() {
    ceiling_ = 255;
    lowering_for_ = 0;
    padded_valid_ = false;
    return bits_.data();
  }
  // Value at (x, y); 0 outside.
  uint8_t Pixel(int32_t x, int32_t y) const;

  void Clear(uint8_t value);
  // Every overlapping target byte becomes the smaller of itself and src's byte (clipped as
  // the 16-bit image's draws are). Nothing for a null source.
  //
  // The image knows a bound that none of its bytes exceeds (the value of the last Clear, 0 at
  // creation, 255 after writable access; DrawMin never raises it). Source bytes at or above
  // that bound cannot lower anything, so only the columns of each source row between its
  // first and last byte below the bound are visited (kept per source, rebuilt on change).
  void DrawMin(const TOrvImage* src, int32_t x, int32_t y);
  // DrawMin limited to the target rows [row_begin, row_end): applying a stamp band by band
  // gives the same bytes as applying it whole.
  void DrawMinRows(const TOrvImage* src, int32_t x, int32_t y, int32_t row_begin, int32_t row_end);

  // One source of DrawMinMany: src (may be null) with its top-left at (x, y).
  struct MinStamp {
    const TOrvImage* src = nullptr;
    int32_t x = 0;
    int32_t y = 0;
  };
  // The bytes DrawMin of each stamp in turn gives (minimums taken in any order give the same
  // bytes). The target is taken in bands of kMinBandRows rows and columns of two 32-byte
  // vectors (one 16-byte vector without AVX2): each such block is loaded once, takes the
  // minimum with every stamp over it in registers and is stored once; a stamp whose bytes over
  // a block are none of them below the block's largest is passed over. Keeps scratch space,
  // grown to the largest batch seen.
  void DrawMinMany(std::span<const MinStamp> stamps);
  static constexpr int32_t kMinBandRows = 32;
  // The rows of a block taken at a time: below this, a source is passed over where its bytes
  // cannot lower the part of the target it meets.
  static constexpr int32_t kMinPartRows = 8;

 private:
  // The source columns [begin, end) of a row that may lower a target bounded by ceiling.
  struct LoweringSpan {
    int32_t begin = 0;
    int32_t end = 0;
  };
  const LoweringSpan* LoweringSpans(uint8_t ceiling) const;

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> bits_;
  uint8_t ceiling_ = FillValue;  // no byte is above it

  mutable uint8_t lowering_for_ = 0;  // ceiling the spans were built for; 0: none
  mutable std::vector<LoweringSpan> lowering_;
  mutable std::vector<LoweringSpan> band_lowering_;  // see LoweringSpans

  // The bytes with a border of 255 (which lowers nothing): kPadColumns on each side of every
  // row and kMinBandRows rows above and below, so that a whole band-sized block of vectors can
  // be read wherever it overlaps the image. Built on first use after a change.
  static constexpr int32_t kPadColumns = 64;
  const uint8_t* Padded() const;
  int32_t PaddedStride() const { return width_ + 2 * kPadColumns; }
  mutable bool padded_valid_ = false;
  mutable std::vector<uint8_t> padded_;
  // Laid out as the padded bytes: at each place, the smallest byte of the block of `block`
  // columns and kMinBandRows rows that starts there (255 past the end). A source block whose
  // smallest byte is not below every target byte it meets lowers nothing. Built on first use
  // after a change, for the block width in use.
  // Built with it, part_floors_: the same for blocks of kMinPartRows rows (the part of a block
  // the kernels take at a time; a source whose part is not below the part of the target lowers
  // nothing there).
  const uint8_t* BlockFloors(int32_t block) const;
  mutable int32_t floors_block_ = 0;  // 0: not built
  mutable std::vector<uint8_t> floors_;
  mutable std::vector<uint8_t> part_floors_;

  // Scratch of DrawMinMany: per column block, the padded source rows of the stamps over it.
  struct BlockSource {
    const uint8_t* rows;
    const uint8_t* part_floors;  // at the block's first row: part p's floor at p * stride
    int32_t stride;              // small: a list of them is written for every stamp of a band
    uint8_t floor;               // the smallest byte of the source block
  };
  // The cells this image leaves wholly 0 as a source (built with the padded bytes), and those
  // the stamps of a DrawMinMany leave 0 in this image as a target, with the blocks of a band
  // wholly in them.
  const StampZeroCells& ZeroCells() const;
  mutable bool zero_cells_valid_ = false;
  mutable StampZeroCells zero_cells_;
  ZeroCover cover_;
  std::vector<uint8_t> block_covered_;
  std::vector<MinStamp> sorted_stamps_, sort_scratch_;
  std::vector<BlockSource> block_sources_;
  std::vector<uint32_t> block_counts_;  // per block, the sources of floor 0 (from the front)
  std::vector<uint32_t> block_others_;  // and the others (from the back)
};

}  // namespace vh
