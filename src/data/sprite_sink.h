#pragma once
#include <cstdint>

namespace vh {

class TOrv2Image;

// What the map's ground drawing needs of the scene: draw an image at a world pixel (placed
// with the image's own OffsetX/OffsetY), opaque or transparent, and stamp a light spot of the
// given class (0 = none, 1..3). The scene composer implements it as part of WorldCanvas (the
// wider set of operations the world objects draw with); tests record the calls.
class SpriteSink {
 public:
  virtual ~SpriteSink() = default;
  virtual void DrawSprite(int32_t x, int32_t y, const TOrv2Image* image, bool transparent,
                          int32_t light_class) = 0;
};

}  // namespace vh
