#pragma once
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "gfx/image_clip.h"

namespace vh {

// A window onto 16-bit pixels owned elsewhere: width x height pixels, row-major, top row
// first, `stride` pixels from one row to the next. It never frees its pixels. Surface16 writes,
// ConstSurface16 only reads; a writable surface converts to a read-only one.
template <typename Pixel>
struct Surface16Of {
  Pixel* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;

  constexpr Surface16Of() = default;
  constexpr Surface16Of(Pixel* p, int32_t w, int32_t h, int32_t s)
      : pixels(p), width(w), height(h), stride(s) {}
  template <typename Other>
  requires(std::is_const_v<Pixel>&& std::same_as<const Other, Pixel>) constexpr Surface16Of(
      const Surface16Of<Other>& writable)  // NOLINT: writable reads as well
      : pixels(writable.pixels),
        width(writable.width),
        height(writable.height),
        stride(writable.stride) {}

  Pixel* Row(int32_t y) const { return pixels + static_cast<intptr_t>(y) * stride; }
  bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};
using Surface16 = Surface16Of<uint16_t>;
using ConstSurface16 = Surface16Of<const uint16_t>;

// The rows of a source placed with its top-left at (x, y) in a target that overlap it: the
// one clipping step every 16-bit draw goes through. ForEach then walks the overlap top to
// bottom and calls op(target_row, source_row, count) on each row, with a fourth argument, the
// row's index in the overlap (0 first), for operations that take it.
class ClippedRows {
 public:
  ClippedRows(Surface16 dst, int64_t x, int64_t y, ConstSurface16 src) : dst_(dst), src_(src) {
    if (!dst.Empty() && !src.Empty())
      box_ = ClipPlacement(x, y, src.width, src.height, dst.width, dst.height);
  }

  bool empty() const { return box_.empty(); }
  // The overlap, in target and source pixels.
  const ClipBox& box() const { return box_; }
  uint16_t* FirstTarget() const { return dst_.Row(box_.dst_y) + box_.dst_x; }
  const uint16_t* FirstSource() const { return src_.Row(box_.src_y) + box_.src_x; }
  int32_t TargetStride() const { return dst_.stride; }
  int32_t SourceStride() const { return src_.stride; }
  int32_t SourceWidth() const { return src_.width; }

  // Always inlined, so that a row operation compiled for wider vectors than the default is
  // inlined into its caller's loop too.
  template <typename RowOp>
  __attribute__((always_inline)) void ForEach(RowOp&& op) const {
    uint16_t* d = FirstTarget();
    const uint16_t* s = FirstSource();
    const intptr_t d_stride = dst_.stride, s_stride = src_.stride;
    const int32_t w = box_.w, h = box_.h;
    for (int32_t row = 0; row < h; ++row, d += d_stride, s += s_stride) {
      if constexpr (std::is_invocable_v<RowOp&, uint16_t*, const uint16_t*, int32_t, int32_t>)
        op(d, s, w, row);
      else
        op(d, s, w);
    }
  }

 private:
  Surface16 dst_;
  ConstSurface16 src_;
  ClipBox box_;
};

}  // namespace vh
