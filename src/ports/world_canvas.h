#pragma once
#include <cstdint>
#include <string_view>

#include "data/sprite_sink.h"

namespace vh {

class TOrv2Image;

// The scene's drawing operations as world objects use them; the scene composer (TBackScreen)
// implements it, tests record the calls. Positions are world pixels; each image is placed with
// its own OffsetX/OffsetY. Absent (null) images draw nothing; DrawSprite and DrawBlended still
// stamp their light class (0 none, 1..3). DrawSprite comes from SpriteSink: it is all the map's
// ground needs, and the map reads and draws below the layer of this interface.
class WorldCanvas : public SpriteSink {
 public:
  // Brighten-only blend at level 0..100.
  virtual void DrawBlended(int32_t x, int32_t y, const TOrv2Image* image, int32_t level,
                           int32_t light_class) = 0;
  // Shadow pixels of the image darken the view.
  virtual void DrawShadowed(int32_t x, int32_t y, const TOrv2Image* image) = 0;
  // Speech bubbles.
  virtual void DrawBubble(int32_t x, int32_t y, const TOrv2Image* image) = 0;
  // Colour of later DrawText calls (low 16 bits are the pixel value).
  virtual void SetTextColor(uint32_t color) = 0;
  // Text (code page 949) with its top-left at (x, y); no offsets.
  virtual void DrawText(int32_t x, int32_t y, std::string_view text) = 0;
  // Turns image (200 x 200 as the objects make it) into a speech bubble holding text.
  virtual bool ComposeBubble(TOrv2Image* image, std::string_view text) = 0;
  virtual void SetViewCenter(int32_t x, int32_t y) = 0;
  virtual int32_t ViewCenterX() const = 0;
  virtual int32_t ViewCenterY() const = 0;
};

}  // namespace vh
