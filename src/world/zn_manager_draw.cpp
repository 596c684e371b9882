#include <algorithm>

#include "ports/world_canvas.h"
#include "scene/scene_keys.h"
#include "world/zn_char.h"
#include "world/zn_manager.h"

namespace vh {

namespace {

// Painter's order: row, then kind, then column, then name (ordinal).
bool DrawsBefore(const std::unique_ptr<TZnBasic>& a, const std::unique_ptr<TZnBasic>& b) {
  if (a->Y() != b->Y()) return a->Y() < b->Y();
  if (a->ObjectKind() != b->ObjectKind()) return a->ObjectKind() < b->ObjectKind();
  if (a->X() != b->X()) return a->X() < b->X();
  return a->Name() < b->Name();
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
  const TZnBasic* own = FindById(my_id_);
  for (const auto& object : objects_) {
    if (sight_mode_ == 1 && own != nullptr && object->ObjectKind() == kKindChar &&
        object->Id() != my_id_) {
      int32_t to_x = object->X();
      int32_t to_y = object->Y();
      TraceSight(own->X(), own->Y(), to_x, to_y);
      if (to_x != object->X() || to_y != object->Y()) continue;  // out of sight this frame
    }
    object->Draw(object->Id() == hover_id_);
  }
  for (const auto& object : objects_) object->DrawOverlay();
}

void TZnManager::PointerDown(uint8_t button, uint8_t shift, int32_t mx, int32_t my) {
  mouse_x_ = mx;
  mouse_y_ = my;
  shift_state_ = shift;
  button_ = button;
  UpdateHover();
}

void TZnManager::PointerMove(uint8_t /*shift*/, int32_t mx, int32_t my) {
  mouse_x_ = mx;
  mouse_y_ = my;
  UpdateHover();
}

void TZnManager::PointerUp(uint8_t button, uint8_t shift, int32_t mx, int32_t my) {
  mouse_x_ = mx;
  mouse_y_ = my;
  shift_state_ = shift;
  button_ = button;
}

PointerState TZnManager::Pointer() const {
  PointerState state;
  state.HoverId = hover_id_;
  state.HoverX = hover_x_;
  state.HoverY = hover_y_;
  state.CursorKind = cursor_kind_;
  state.ShiftState = shift_state_;
  state.Button = button_;
  state.MouseX = mouse_x_;
  state.MouseY = mouse_y_;
  return state;
}

void TZnManager::UpdateHover() {
  const ObjectId before = hover_id_;
  const int32_t wx = mouse_x_ - kViewWidth / 2 + context_.canvas.ViewCenterX();
  const int32_t wy = mouse_y_ - kViewHeight / 2 + context_.canvas.ViewCenterY();
  hover_x_ = wx / 32;
  hover_y_ = wy / 24;
  const int32_t px = static_cast<uint16_t>(wx);
  const int32_t py = static_cast<uint16_t>(wy);
  TZnBasic* found = nullptr;
  for (int32_t kind : {kKindChar, kKindItem, kKindNpc, kKindMonster}) {
    found = ObjectAtPixel(px, py, kind);
    if (found != nullptr) break;
  }
  if (found == nullptr) {
    cursor_kind_ = 1;
    hover_id_ = 0;
  } else {
    hover_id_ = found->Id();
    hover_text_ = found->FullText();
    hover_x_ = found->X();
    hover_y_ = found->Y();
    if (found->ObjectKind() == kKindItem)
      cursor_kind_ = 2;
    else if (found->ObjectKind() == kKindNpc)
      cursor_kind_ = 4;
    else if ((found->ObjectKind() == kKindMonster && found->SpriteKind() == 11) ||
             (found->ObjectKind() == kKindChar && found->SpriteKind() == 1))
      cursor_kind_ = 3;
    else
      cursor_kind_ = 1;
  }
  if (hover_id_ != before) changed_ = true;
}

}  // namespace vh
