#include "world/zn_object.h"

#include <utility>

#include "data/object_data_list.h"
#include "ports/world_canvas.h"

namespace vh {

TZnObject::TZnObject(WorldContext& context, std::string name, ObjectId id, uint16_t x, uint16_t y)
    : TZnBasic(std::move(name), id, 0, x, y, kKindMapObject), context_(context) {
  Resolve();
}

void TZnObject::Resolve() {
  image_ = nullptr;
  if (context_.objects == nullptr) return;
  generation_ = context_.objects->Generation();
  TObjectData* entry = context_.objects->GetObject(context_.objects->IndexOfName(Name()));
  if (entry == nullptr || !entry->Image) return;
  image_ = entry->Image.get();
  image_->OffsetX = entry->ImageOffsetX;
  image_->OffsetY = entry->ImageOffsetY;
}

void TZnObject::Draw(bool /*highlight*/) {
  // The object library may have been reloaded since the image was looked up (the server
  // names another one): the old entries are gone, so the name is looked up again.
  if (context_.objects != nullptr && context_.objects->Generation() != generation_) Resolve();
  if (image_ != nullptr) context_.canvas.DrawShadowed(32 * x_, 24 * y_, image_);
}

}  // namespace vh
