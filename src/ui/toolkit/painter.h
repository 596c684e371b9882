#pragma once
#include "gfx/pixel_format.h"
#include "gfx/surface16.h"
#include "ui/toolkit/geometry.h"
#include "ui/toolkit/text_renderer.h"

#include <cstdint>
#include <string_view>

namespace vh {

enum class FrameStyle : uint8_t { kRaised, kSunken };

// Light and dark colours of the 1-pixel raised and sunken edges.
inline constexpr uint16_t kEdgeLight = RGB555(31, 31, 31);
inline constexpr uint16_t kEdgeDark = RGB555(16, 16, 16);

// Draws into a pixel view through an origin and a clip rectangle. Every primitive takes
// coordinates relative to the origin, translates them into the target, intersects with the
// clip, returns early when nothing is left and then walks the rows: no primitive ever writes
// outside the clip, whatever its arguments. The clip always lies inside the target.
//
// A Painter is a small value: Clipped() gives the painter of a child area (origin moved to
// the area, clip narrowed to it) without changing this one.
class Painter {
 public:
  // Paints anywhere in the target, origin at its top-left corner.
  explicit Painter(Surface16 target, TextRenderer* text = nullptr);

  // The painter of the area r (relative to this origin): its origin is r's corner and its
  // clip the part of r inside this clip.
  Painter Clipped(const Rect& r) const;
  // The same painter with its clip narrowed to r (relative to this origin); the origin stays.
  Painter Within(const Rect& r) const;

  Point origin() const { return origin_; }
  // In target coordinates.
  const Rect& clip() const { return clip_; }
  // The clip relative to the origin.
  Rect LocalClip() const { return clip_.Translated(-origin_.x, -origin_.y); }
  bool NothingVisible() const { return clip_.Empty(); }
  TextRenderer& text() const { return *text_; }

  void FillRect(const Rect& r, uint16_t color);
  void HLine(int x, int y, int length, uint16_t color);
  void VLine(int x, int y, int length, uint16_t color);
  // A 1-pixel edge along the inside of r: raised is light at the top and left and dark at the
  // bottom and right, sunken the other way round.
  void DrawFrame(const Rect& r, FrameStyle style, uint16_t light = kEdgeLight,
                 uint16_t dark = kEdgeDark);
  // Copies every pixel of src with its top-left corner at (x, y).
  void Blit(int x, int y, ConstSurface16 src);
  // Copies the pixels of src that are not 0 (0 is the transparent colour).
  void BlitTransparent(int x, int y, ConstSurface16 src);

  Size MeasureText(const Font& font, std::string_view cp949) const;
  void DrawText(int x, int y, const Font& font, std::string_view cp949, uint16_t color);

 private:
  // Clips src placed at local (x, y) and applies op(dest_row, src_row, count) per row
  // (ClippedRows, the clipped walk of every 16-bit draw).
  template <typename RowOp>
  void BlitRows(int x, int y, ConstSurface16 src, RowOp op);

  Surface16 target_;
  TextRenderer* text_;
  Point origin_;
  Rect clip_;
};

}  // namespace vh
