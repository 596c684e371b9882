#pragma once
// A WorldCanvas that hands every call on to the scene and, while recording, keeps what each
// call did in view pixels: the list a second renderer replays to draw the same frame.
#include <cstdint>
#include <vector>

#include "ports/world_canvas.h"

namespace vh {
class TBackScreen;
}

namespace vh::bench {

struct DrawCall {
  enum Kind : uint8_t { kOpaque, kTransparent, kBlended, kShadowed, kLight };
  Kind kind;
  int32_t x, y;  // view pixels of the top-left corner (of the image or of the light stamp)
  const TOrv2Image* image;  // null for kLight
  int32_t level;            // kBlended: 0..100; kLight: the light class 1..3
};

class DrawList : public WorldCanvas {
 public:
  explicit DrawList(TBackScreen& scene) : scene_(scene) {}

  void Record(bool on) {
    recording_ = on;
    if (on) {
      calls_.clear();
      unsupported_ = 0;
    }
  }
  const std::vector<DrawCall>& Calls() const { return calls_; }
  // Calls of the recorded frame the list cannot hold (text and speech bubbles).
  int Unsupported() const { return unsupported_; }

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
  void Image(DrawCall::Kind kind, int32_t x, int32_t y, const TOrv2Image* image, int32_t level);
  void Light(int32_t x, int32_t y, int32_t light_class);

  TBackScreen& scene_;
  bool recording_ = false;
  int unsupported_ = 0;
  std::vector<DrawCall> calls_;
};

}  // namespace vh::bench
