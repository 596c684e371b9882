#include "data/orv2_image_lib.h"
#include "gfx/image_filter.h"
#include "ports/world_canvas.h"
#include "scene/char_imager.h"
#include "world/object_drawing.h"
#include "world/zn_char.h"

namespace vh {

namespace {
constexpr int32_t kEffectLevel = 10;
}  // namespace

void TZnChar::Draw(bool highlight) {
  if (!context_.imager.IsBodyLibrary(body_)) return;
  if (frame_.BodyImage >= body_->Count()) frame_.BodyImage = 0;
  const TOrv2Image* frame = body_->GetImage(frame_.BodyImage);
  if (frame == nullptr) return;
  WorldCanvas& canvas = context_.canvas;
  const int32_t light = visual_.LightClass;
  const bool fits =
      frame->Width() + 1 <= composed_.Width() && frame->Height() + 1 <= composed_.Height();
  if (fits && !flash_.Flashing && !highlight && appearance_.Tint == 0) {
    // Nothing recolours the frame: the frame itself, drawn at the anchor, gives the same
    // pixels as its composed copy one pixel up and left; the light stays where the copy's is.
    if (light != 0) canvas.DrawSprite(frame_.AnchorX - 1, frame_.AnchorY - 1, nullptr, true, light);
    if (visual_.Translucency == 0)
      canvas.DrawSprite(frame_.AnchorX, frame_.AnchorY, frame, true, 0);
    else
      canvas.DrawBlended(frame_.AnchorX, frame_.AnchorY, frame, visual_.Translucency, 0);
    DrawEffects();
    return;
  }
  ComposeFrame(composed_, *frame);
  if (flash_.Flashing) {
    const int v = flash_.FlashLevel * 31 / 100;
    ImageFilter(composed_, kFilterSilhouette, composed_.PackColor(v, v, v));
    canvas.DrawSprite(frame_.AnchorX - 1, frame_.AnchorY - 1, &composed_, true, light);
    return;
  }
  if (appearance_.Tint != 0) ImageFilter(composed_, kFilterChannel, appearance_.Tint);
  if (highlight) ImageFilter(composed_, kFilterOutline, composed_.PackColor(31, 0, 0));
  if (visual_.Translucency == 0)
    canvas.DrawSprite(frame_.AnchorX - 1, frame_.AnchorY - 1, &composed_, true, light);
  else
    canvas.DrawBlended(frame_.AnchorX - 1, frame_.AnchorY - 1, &composed_, visual_.Translucency,
                       light);
  if (highlight) DrawNameLabel(canvas, frame_.AnchorX, frame_.AnchorY - 20, Name());
  DrawEffects();
}

void TZnChar::DrawEffects() {
  WorldCanvas& canvas = context_.canvas;
  const int32_t light = visual_.LightClass;
  if (one_shot_library_ != nullptr)
    canvas.DrawBlended(frame_.AnchorX, frame_.AnchorY,
                       one_shot_library_->GetImage(effects_.OneShotFrame), kEffectLevel, light);
  for (size_t i = 0; i < 4; ++i) {
    if (visual_.Effects[i] == 0 || effects_.EffectLibraries[i] == nullptr) continue;
    canvas.DrawBlended(frame_.AnchorX, frame_.AnchorY,
                       effects_.EffectLibraries[i]->GetImage(effects_.AuraFrame), kEffectLevel,
                       light);
  }
  if (visual_.Effects[4] != 0 && effects_.EffectLibraries[4] != nullptr)
    canvas.DrawBlended(frame_.AnchorX, frame_.AnchorY,
                       effects_.EffectLibraries[4]->GetImage(frame_.BodyImage), kEffectLevel,
                       light);
}

void TZnChar::DrawOverlay() {
  if (speech_.SpeechText.empty()) return;
  // Puts the bubble's bottom centre on the point 30 pixels above the feet; a 200 by 200 bubble
  // gets offsets -100 and -200.
  bubble_.OffsetX = -(bubble_.Width() / 2);
  bubble_.OffsetY = -bubble_.Height();
  context_.canvas.DrawBubble(frame_.AnchorX, frame_.AnchorY - 30, &bubble_);
}

bool TZnChar::HitTest(int32_t px, int32_t py) {
  if (body_ == nullptr || visual_.Translucency > 20) return false;
  return HitsImage(body_->GetImage(frame_.BodyImage), frame_.AnchorX, frame_.AnchorY, px, py);
}

}  // namespace vh
