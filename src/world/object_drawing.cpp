#include "world/object_drawing.h"

#include "gfx/orv2_image.h"
#include "ports/world_canvas.h"

namespace vh {

bool HitsImage(const TOrv2Image* image, int32_t ox, int32_t oy, int32_t px, int32_t py) {
  if (image == nullptr) return false;
  // Compared as signed world pixels: a point reduced from left of or above the origin lands
  // far right or below, so only the part of an image inside the world is hit.
  const int32_t left = ox + image->OffsetX;
  const int32_t top = oy + image->OffsetY;
  const int32_t x = static_cast<uint16_t>(px);
  const int32_t y = static_cast<uint16_t>(py);
  return x >= left && y >= top && x <= left + image->Width() && y <= top + image->Height();
}

void ComposeFrame(TOrv2Image& composed, const TOrv2Image& frame) {
  composed.Clear(0);
  composed.Draw(&frame, 1, 1, false);
  composed.OffsetX = frame.OffsetX;
  composed.OffsetY = frame.OffsetY;
}

void DrawNameLabel(WorldCanvas& canvas, int32_t centre_x, int32_t y, std::string_view name) {
  const int32_t left = centre_x - 4 * static_cast<int32_t>(name.size());
  canvas.SetTextColor(0);
  canvas.DrawText(left + 1, y + 1, name);
  canvas.SetTextColor(0xFFFFFF);
  canvas.DrawText(left, y, name);
}

bool ComposeFittedBubble(WorldCanvas& canvas, TOrv2Image& bubble, std::string_view text) {
  // The largest bubble: 21 bytes of text by 11 lines within the margins (192 x 200).
  static TOrv2Image shared(200, 200);
  if (!shared.SetSize(200, 200) || !canvas.ComposeBubble(&shared, text)) return false;
  const int32_t width = shared.Width();
  const int32_t height = shared.Height();
  const int32_t offset_x = bubble.OffsetX;
  const int32_t offset_y = bubble.OffsetY;
  bubble = TOrv2Image(width, height, offset_x, offset_y);
  bubble.SetSize(width, height);
  bubble.Draw(&shared, 0, 0, false);
  return true;
}

void ReleaseBubble(TOrv2Image& bubble) {
  bubble = TOrv2Image(0, 0);
}

}  // namespace vh
