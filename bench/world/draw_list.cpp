#include "draw_list.h"

#include <algorithm>

#include "scene/back_screen.h"

namespace vh::bench {

void DrawList::Image(DrawCall::Kind kind, int32_t x, int32_t y, const TOrv2Image* image,
                     int32_t level) {
  if (!recording_ || image == nullptr) return;
  calls_.push_back({kind, x + 320 - scene_.ViewCenterX() + image->OffsetX,
                    y + 180 - scene_.ViewCenterY() + image->OffsetY, image, level});
}

void DrawList::Light(int32_t x, int32_t y, int32_t light_class) {
  if (!recording_ || scene_.DarknessLevel() == 0 || light_class < 1 || light_class > 3) return;
  const TOrvImage* grid = scene_.LightGrid(light_class);
  calls_.push_back({DrawCall::kLight, x + 320 - scene_.ViewCenterX() + grid->OffsetX,
                    y + 180 - scene_.ViewCenterY() + grid->OffsetY, nullptr, light_class});
}

void DrawList::DrawSprite(int32_t x, int32_t y, const TOrv2Image* image, bool transparent,
                          int32_t light_class) {
  scene_.DrawSprite(x, y, image, transparent, light_class);
  Image(transparent ? DrawCall::kTransparent : DrawCall::kOpaque, x, y, image, 0);
  Light(x, y, light_class);
}

void DrawList::DrawBlended(int32_t x, int32_t y, const TOrv2Image* image, int32_t level,
                           int32_t light_class) {
  scene_.DrawBlended(x, y, image, level, light_class);
  Image(DrawCall::kBlended, x, y, image, std::clamp(level, 0, 100));
  Light(x, y, light_class);
}

void DrawList::DrawShadowed(int32_t x, int32_t y, const TOrv2Image* image) {
  scene_.DrawShadowed(x, y, image);
  Image(DrawCall::kShadowed, x, y, image, 0);
}

void DrawList::DrawBubble(int32_t x, int32_t y, const TOrv2Image* image) {
  scene_.DrawBubble(x, y, image);
  unsupported_ += recording_ && image != nullptr ? 1 : 0;
}

void DrawList::SetTextColor(uint32_t color) {
  scene_.SetTextColor(color);
}

void DrawList::DrawText(int32_t x, int32_t y, std::string_view text) {
  scene_.DrawText(x, y, text);
  unsupported_ += recording_ && !text.empty() ? 1 : 0;
}

bool DrawList::ComposeBubble(TOrv2Image* image, std::string_view text) {
  return scene_.ComposeBubble(image, text);
}

void DrawList::SetViewCenter(int32_t x, int32_t y) {
  scene_.SetViewCenter(x, y);
}

int32_t DrawList::ViewCenterX() const {
  return scene_.ViewCenterX();
}

int32_t DrawList::ViewCenterY() const {
  return scene_.ViewCenterY();
}

}  // namespace vh::bench
