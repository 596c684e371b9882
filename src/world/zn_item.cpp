#include "world/zn_item.h"

#include <utility>

#include "data/orv2_image_lib.h"
#include "gfx/image_filter.h"
#include "platform/clock.h"
#include "ports/world_canvas.h"
#include "scene/char_imager.h"
#include "world/object_drawing.h"
#include "world/zn_char.h"

namespace vh {

TZnItem::TZnItem(WorldContext& context, std::string name, ObjectId id, uint16_t x, uint16_t y,
                 const TAppearance& look, const TVisualState& visual)
    : TZnBasic(std::move(name), id, 0, x, y, kKindItem), context_(context) {
  visual_ = visual;
  item_image_ = context_.imager.ItemImage(look.ItemImage());
  if (item_image_ != nullptr)
    composed_ = std::make_unique<TOrv2Image>(item_image_->Width() + 4, item_image_->Height() + 4);
  else
    composed_ = std::make_unique<TOrv2Image>(4, 4);
}

void TZnItem::RouteAction(int type, uint16_t /*dir*/, const ActionParams& params,
                          const TAppearance& /*look*/, uint16_t /*x*/, uint16_t /*y*/) {
  if (type == kActionOneShot) {
    one_shot_library_ = context_.imager.EffectLibrary(params.EffectNumber);
    one_shot_last_ = context_.clock.Now();
    one_shot_frame_ = 0;
  }
  dirty_ = true;
}

bool TZnItem::Update(uint32_t now) {
  if (one_shot_library_ != nullptr && Elapsed(now, one_shot_last_) > kEffectFrameMs) {
    one_shot_last_ = now;
    if (++one_shot_frame_ >= one_shot_library_->Count()) one_shot_library_ = nullptr;
    dirty_ = true;
  }
  const bool changed = dirty_;
  dirty_ = false;
  return changed;
}

void TZnItem::Draw(bool highlight) {
  if (item_image_ == nullptr) return;
  WorldCanvas& canvas = context_.canvas;
  const int32_t x = 32 * x_ + 15;
  const int32_t y = 24 * y_ + 11;
  // Unfiltered, the image itself one pixel down and right gives the composed copy's pixels
  // (no light is stamped for the body).
  const TOrv2Image* body = item_image_;
  int32_t at = 1;
  if (highlight) {
    ComposeFrame(*composed_, *item_image_);
    ImageFilter(*composed_, kFilterOutline, composed_->PackColor(0, 0, 31));
    body = composed_.get();
    at = 0;
  }
  if (visual_.Translucency != 0)
    canvas.DrawBlended(x + at, y + at, body, visual_.Translucency, 0);
  else
    canvas.DrawSprite(x + at, y + at, body, true, 0);
  if (highlight) DrawNameLabel(canvas, 32 * x_ + 16, 24 * y_ - 12, Name());
  if (one_shot_library_ != nullptr)
    canvas.DrawBlended(x, y, one_shot_library_->GetImage(one_shot_frame_), 10, visual_.LightClass);
}

bool TZnItem::HitTest(int32_t px, int32_t py) {
  if (item_image_ == nullptr || visual_.Translucency != 0) return false;
  return HitsImage(item_image_, 32 * x_ + 16, 24 * y_ + 12, px, py);
}

}  // namespace vh
