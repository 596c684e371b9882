#include <algorithm>

#include "ports/world_canvas.h"
#include "scene/scene_keys.h"
#include "world/zn_char.h"
#include "world/zn_manager.h"

namespace vh {

namespace {

// Painter's order: row, then kind, then column, then name (ordinal).
bool DrawsBefore(const std::unique_ptr<TZnBasic>& a, const std::unique_ptr<TZnBasic>& b) {
  if (a->Y != b->Y) return a->Y < b->Y;
  if (a->ObjectKind != b->ObjectKind) return a->ObjectKind < b->ObjectKind;
  if (a->X != b->X) return a->X < b->X;
  return a->Name < b->Name;
}

// Puts the objects in painter's order. The list is mostly in that order from the frame before,
// which an insertion sort keeps at little cost; a list far out of order (a new map) is sorted
// outright once the insertions have moved more than a few places an object.
void SortForDrawing(std::vector<std::unique_ptr<TZnBasic>>& objects) {
  const size_t budget = 8 * objects.size() + 64;
  size_t moves = 0;
  for (size_t i = 1; i < objects.size(); ++i) {
    if (!DrawsBefore(objects[i], objects[i - 1])) continue;
    std::unique_ptr<TZnBasic> item = std::move(objects[i]);
    size_t j = i;
    do {
      objects[j] = std::move(objects[j - 1]);
      --j;
      ++moves;
    } while (j > 0 && DrawsBefore(item, objects[j - 1]));
    objects[j] = std::move(item);
    if (moves > budget) {
      std::sort(objects.begin(), objects.end(), DrawsBefore);
      return;
    }
  }
}

}  // namespace

void TZnManager::DrawAll() {
  SortForDrawing(objects_);
  const TZnBasic* own = FindById(MyId);
  for (const auto& object : objects_) {
    if (SightMode == 1 && own != nullptr && object->ObjectKind == kKindChar && object->Id != MyId) {
      int32_t to_x = object->X;
      int32_t to_y = object->Y;
      TraceSight(own->X, own->Y, to_x, to_y);
      if (to_x != object->X || to_y != object->Y) continue;  // out of sight this frame
    }
    object->Draw(object->Id == HoverId);
  }
  for (const auto& object : objects_) object->DrawOverlay();
}

void TZnManager::PointerDown(uint8_t button, uint8_t shift, int32_t mx, int32_t my) {
  MouseX = mx;
  MouseY = my;
  ShiftState = shift;
  Button = button;
  UpdateHover();
}

void TZnManager::PointerMove(uint8_t /*shift*/, int32_t mx, int32_t my) {
  MouseX = mx;
  MouseY = my;
  UpdateHover();
}

void TZnManager::PointerUp(uint8_t button, uint8_t shift, int32_t mx, int32_t my) {
  MouseX = mx;
  MouseY = my;
  ShiftState = shift;
  Button = button;
}

PointerState TZnManager::Pointer() const {
  PointerState state;
  state.HoverId = HoverId;
  state.HoverX = HoverX;
  state.HoverY = HoverY;
  state.CursorKind = CursorKind;
  state.ShiftState = ShiftState;
  state.Button = Button;
  state.MouseX = MouseX;
  state.MouseY = MouseY;
  return state;
}

void TZnManager::UpdateHover() {
  const ObjectId before = HoverId;
  const int32_t wx = MouseX - kViewWidth / 2 + context_.canvas.ViewCenterX();
  const int32_t wy = MouseY - kViewHeight / 2 + context_.canvas.ViewCenterY();
  HoverX = wx / 32;
  HoverY = wy / 24;
  const int32_t px = static_cast<uint16_t>(wx);
  const int32_t py = static_cast<uint16_t>(wy);
  TZnBasic* found = nullptr;
  for (int32_t kind : {kKindChar, kKindItem, kKindNpc, kKindMonster}) {
    found = ObjectAtPixel(px, py, kind);
    if (found != nullptr) break;
  }
  if (found == nullptr) {
    CursorKind = 1;
    HoverId = 0;
  } else {
    HoverId = found->Id;
    hover_text_ = found->FullText;
    HoverX = found->X;
    HoverY = found->Y;
    if (found->ObjectKind == kKindItem)
      CursorKind = 2;
    else if (found->ObjectKind == kKindNpc)
      CursorKind = 4;
    else if ((found->ObjectKind == kKindMonster && found->SpriteKind() == 11) ||
             (found->ObjectKind == kKindChar && found->SpriteKind() == 1))
      CursorKind = 3;
    else
      CursorKind = 1;
  }
  if (HoverId != before) Changed = true;
}

}  // namespace vh
