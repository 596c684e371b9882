/*
 * Forwards each world drawing call to the scene composer, except the text colour, which goes to
 * the font object. Arguments and results pass through unchanged, so positions stay in world pixels
 * and any conversion to the view is left to the composer.
 */
#include "world/back_screen_canvas.h"

#include "scene/back_screen.h"
#include "text/hangul.h"

namespace vh {

void BackScreenCanvas::DrawSprite(int32_t x, int32_t y, const TOrv2Image* image, bool transparent,
                                  int32_t light_class) {
  screen_.DrawSprite(x, y, image, transparent, light_class);
}

void BackScreenCanvas::DrawBlended(int32_t x, int32_t y, const TOrv2Image* image, int32_t level,
                                   int32_t light_class) {
  screen_.DrawBlended(x, y, image, level, light_class);
}

void BackScreenCanvas::DrawShadowed(int32_t x, int32_t y, const TOrv2Image* image) {
  screen_.DrawShadowed(x, y, image);
}

void BackScreenCanvas::DrawBubble(int32_t x, int32_t y, const TOrv2Image* image) {
  screen_.DrawBubble(x, y, image);
}

void BackScreenCanvas::SetTextColor(uint32_t color) {
  // Colour and text take separate routes: this sets state on hangul_, while DrawText goes to
  // screen_. Callers therefore set the colour before each text that needs a different one.
  hangul_.SetColor(color);
}

void BackScreenCanvas::DrawText(int32_t x, int32_t y, std::string_view text) {
  screen_.DrawText(x, y, text);
}

bool BackScreenCanvas::ComposeBubble(TOrv2Image* image, std::string_view text) {
  return screen_.ComposeBubble(image, text);
}

void BackScreenCanvas::SetViewCenter(int32_t x, int32_t y) {
  screen_.SetViewCenter(x, y);
}

int32_t BackScreenCanvas::ViewCenterX() const {
  return screen_.ViewCenterX();
}

int32_t BackScreenCanvas::ViewCenterY() const {
  return screen_.ViewCenterY();
}

}  // namespace vh
