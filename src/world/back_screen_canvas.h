/*
 * Adapts the scene composer and the font to the WorldCanvas interface, so world objects can draw
 * without knowing either class. The adapter keeps no drawing state of its own: view centre and
 * text colour live in the two objects it refers to.
 */
#pragma once
#include "world/world_canvas.h"

namespace vh {

class TBackScreen;
class THangul;

// The world's drawing operations on the scene composer; the text colour is the font's.
class BackScreenCanvas : public WorldCanvas {
 public:
  BackScreenCanvas(TBackScreen& screen, THangul& hangul) : screen_(screen), hangul_(hangul) {}

  void DrawSprite(int32_t x, int32_t y, const TOrv2Image* image, bool transparent,
                  int32_t light_class) override;
  void DrawBlended(int32_t x, int32_t y, const TOrv2Image* image, int32_t level,
                   int32_t light_class) override;
  void DrawShadowed(int32_t x, int32_t y, const TOrv2Image* image) override;
  void DrawBubble(int32_t x, int32_t y, const TOrv2Image* image) override;
  void SetTextColor(uint32_t color) override;
  void DrawText(int32_t x, int32_t y, std::string_view text) override;
  bool ComposeBubble(TOrv2Image* image, std::string_view text) override;
  void SetViewCenter(int32_t x, int32_t y) override;
  int32_t ViewCenterX() const override;
  int32_t ViewCenterY() const override;

 private:
  // Neither object is owned; both must outlive the canvas. Being references, they need only the
  // forward declarations above.
  TBackScreen& screen_;
  THangul& hangul_;
};

}  // namespace vh
