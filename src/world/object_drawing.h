#pragma once
#include <cstdint>
#include <string_view>

namespace vh {

class TOrv2Image;
class WorldCanvas;

// The hit rule shared by every object that can be pointed at: image placed with its offsets
// at origin (ox, oy); both far edges count (the area is one pixel wider and higher than the
// image). The point is taken as unsigned 16-bit values, so nothing left of or above the world's
// origin is hit, while the part of an image inside the world is. No image, no hit.
bool HitsImage(const TOrv2Image* image, int32_t ox, int32_t oy, int32_t px, int32_t py);

// Clears composed to 0, copies frame into it at (1, 1) opaque and gives it the frame's
// offsets: drawn one pixel up and left of an anchor it puts the frame at the anchor.
void ComposeFrame(TOrv2Image& composed, const TOrv2Image& frame);

// The shadowed name label of a highlighted object: black one pixel right and down, then white,
// left edge at centre_x - 4 per byte of name (8-pixel glyphs per byte), top at y.
void DrawNameLabel(WorldCanvas& canvas, int32_t centre_x, int32_t y, std::string_view name);

// Composes a speech bubble for text (WorldCanvas::ComposeBubble) in a picture shared by every
// object, large enough for any bubble, and copies it into bubble at its own size, so that an
// object keeps only the bubble it shows. When the canvas makes none, bubble stays as it was.
bool ComposeFittedBubble(WorldCanvas& canvas, TOrv2Image& bubble, std::string_view text);
// Frees a bubble that is no longer shown.
void ReleaseBubble(TOrv2Image& bubble);

// World pixel anchor of a cell's standing figure (x 32 + 16, y 24 - 12).
inline int32_t CellAnchorX(int32_t x) {
  return 32 * x + 16;
}
inline int32_t CellAnchorY(int32_t y) {
  return 24 * y - 12;
}

}  // namespace vh
