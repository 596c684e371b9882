#include "data/image_filter.h"
#include "data/orv2_image_lib.h"
#include "scene/char_imager.h"
#include "world/object_drawing.h"
#include "world/world_canvas.h"
#include "world/zn_char.h"

namespace vh {

namespace {
constexpr int32_t kEffectLevel = 10;
}  // namespace

void TZnChar::Draw(bool highlight) {
  if (!context_.imager.IsBodyLibrary(body_)) return;
  if (BodyImage >= body_->Count()) BodyImage = 0;
  const TOrv2Image* frame = body_->GetImage(BodyImage);
  if (frame == nullptr) return;
  ComposeFrame(composed_, *frame);
  WorldCanvas& canvas = context_.canvas;
  const int32_t light = Visual.LightClass;
  if (Flashing) {
    const int v = FlashLevel * 31 / 100;
    ImageFilter(composed_, kFilterSilhouette, composed_.PackColor(v, v, v));
    canvas.DrawSprite(AnchorX - 1, AnchorY - 1, &composed_, true, light);
    return;
  }
  if (Appearance.Tint != 0) ImageFilter(composed_, kFilterChannel, Appearance.Tint);
  if (highlight) ImageFilter(composed_, kFilterOutline, composed_.PackColor(31, 0, 0));
  if (Visual.Translucency == 0)
    canvas.DrawSprite(AnchorX - 1, AnchorY - 1, &composed_, true, light);
  else
    canvas.DrawBlended(AnchorX - 1, AnchorY - 1, &composed_, Visual.Translucency, light);
  if (highlight) DrawNameLabel(canvas, AnchorX, AnchorY - 20, Name);

  if (one_shot_library_ != nullptr)
    canvas.DrawBlended(AnchorX, AnchorY, one_shot_library_->GetImage(OneShotFrame), kEffectLevel,
                       light);
  for (size_t i = 0; i < 4; ++i) {
    if (Visual.Effects[i] == 0 || EffectLibraries[i] == nullptr) continue;
    canvas.DrawBlended(AnchorX, AnchorY, EffectLibraries[i]->GetImage(AuraFrame), kEffectLevel,
                       light);
  }
  if (Visual.Effects[4] != 0 && EffectLibraries[4] != nullptr)
    canvas.DrawBlended(AnchorX, AnchorY, EffectLibraries[4]->GetImage(BodyImage), kEffectLevel,
                       light);
}

void TZnChar::DrawOverlay() {
  if (SpeechText.empty()) return;
  bubble_.OffsetX = -(bubble_.Width() / 2);
  bubble_.OffsetY = -bubble_.Height();
  context_.canvas.DrawBubble(AnchorX, AnchorY - 30, &bubble_);
}

bool TZnChar::HitTest(int32_t px, int32_t py) {
  if (body_ == nullptr || Visual.Translucency > 20) return false;
  return HitsImage(body_->GetImage(BodyImage), AnchorX, AnchorY, px, py);
}

}  // namespace vh
