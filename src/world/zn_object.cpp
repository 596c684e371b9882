#include "world/zn_object.h"

#include <utility>

#include "data/object_data_list.h"
#include "ports/world_canvas.h"

namespace vh {

TZnObject::TZnObject(WorldContext& context, std::string name, ObjectId id, uint16_t x, uint16_t y)
    : TZnBasic(std::move(name), id, 0, x, y, kKindMapObject), context_(context) {
  if (context_.objects == nullptr) return;
  TObjectData* entry = context_.objects->GetObject(context_.objects->IndexOfName(Name));
  if (entry == nullptr || !entry->Image) return;
  Image = entry->Image.get();
  Image->OffsetX = entry->ImageOffsetX;
  Image->OffsetY = entry->ImageOffsetY;
}

void TZnObject::Draw(bool /*highlight*/) {
  if (Image != nullptr) context_.canvas.DrawShadowed(32 * X, 24 * Y, Image);
}

}  // namespace vh
