#include "world/zn_manager.h"

#include <algorithm>

#include "data/direction.h"
#include "data/map.h"
#include "data/object_data_list.h"
#include "world/zn_char.h"
#include "world/zn_creature.h"
#include "world/zn_curve_magic.h"
#include "world/zn_item.h"
#include "world/zn_object.h"
#include "world/zn_static_magic.h"

namespace vh {

TZnManager::TZnManager(WorldContext& context) : context_(context) {}

TZnManager::~TZnManager() {
  Clear();
}

void TZnManager::Add(std::unique_ptr<TZnBasic> object) {
  IdEntry& entry = by_id_[object->Id()];
  ++entry.count;
  entry.only = entry.count == 1 ? object.get() : nullptr;
  objects_.push_back(std::move(object));
}

void TZnManager::Forget(const TZnBasic& object) {
  const auto it = by_id_.find(object.Id());
  if (it == by_id_.end()) return;
  if (--it->second.count == 0) {
    by_id_.erase(it);
  } else {
    it->second.only = nullptr;  // found again by the next look-up
  }
}

void TZnManager::Clear() {
  objects_.clear();
  by_id_.clear();
}

// The old objects go first, even when there is no map to select. Placements whose name the object
// library lacks are skipped. The others all share kClientObjectId, so the index counts them under
// one entry.
void TZnManager::ChangeMap(const std::string& map_path) {
  Clear();
  if (context_.map == nullptr) return;
  context_.map->SelectMap(map_path);
  for (const TMapObjectPlacement& placement : context_.map->ActiveObjects()) {
    const std::string name = placement.NameText();
    if (context_.objects == nullptr || context_.objects->IndexOfName(name) == -1) continue;
    AddMapObject(name, kClientObjectId, static_cast<uint16_t>(placement.X),
                 static_cast<uint16_t>(placement.Y));
  }
}

bool TZnManager::AddMapObject(const std::string& name, ObjectId id, uint16_t x, uint16_t y) {
  Add(std::make_unique<TZnObject>(context_, name, id, x, y));
  changed_ = true;
  return true;
}

bool TZnManager::AddOwnCharacter(const std::string& name, ObjectId id, uint16_t dir, uint16_t x,
                                 uint16_t y, const TAppearance& look, const TVisualState& visual) {
  if (TZnBasic* existing = FindById(id)) {
    existing->Place(dir, x, y);  // found by its id, which thus stays
    return false;
  }
  my_id_ = id;
  Add(std::make_unique<TZnMyChar>(context_, name, id, dir, x, y, visual, look));
  changed_ = true;
  return true;
}

bool TZnManager::AddCharacter(const std::string& display_name, ObjectId id, uint16_t dir,
                              uint16_t x, uint16_t y, const TAppearance& look,
                              const std::string& full_text, const TVisualState& visual) {
  if (FindById(id) != nullptr) return false;
  auto character = std::make_unique<TZnChar>(context_, display_name, id, dir, x, y, visual, look);
  character->SetFullText(full_text);
  Add(std::move(character));
  changed_ = true;
  return true;
}

bool TZnManager::AddItem(const std::string& display_name, ObjectId id, uint16_t x, uint16_t y,
                         const TAppearance& look, const std::string& full_text,
                         const TVisualState& visual) {
  if (FindById(id) != nullptr) return false;
  auto item = std::make_unique<TZnItem>(context_, display_name, id, x, y, look, visual);
  item->SetFullText(full_text);
  Add(std::move(item));
  changed_ = true;
  return true;
}

bool TZnManager::AddStandingSpell(ObjectId id, uint16_t dir, const TAppearance& look, uint16_t x,
                                  uint16_t y) {
  if (FindById(id) != nullptr) return false;
  if (dir <= 7) {
    const int r = look.SpellSpan;
    for (int d = -r; d <= r; ++d) {
      uint16_t cx = 0;
      uint16_t cy = 0;
      StandingSpellCell(dir, d, x, y, cx, cy);
      Add(std::make_unique<TZnStaticMagic>(context_, id, look, cx, cy, dir));
    }
  }
  changed_ = true;
  return true;
}

bool TZnManager::AddNpc(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                        const TAppearance& look, uint16_t frame_delay,
                        const std::array<uint8_t, 20>& animation_table) {
  // No check for a held id here: if two objects share one, FindById answers with the first in list
  // order.
  Add(std::make_unique<TZnNPC>(context_, name, id, dir, x, y, look, frame_delay, animation_table));
  return true;
}

bool TZnManager::AddMonster(const std::string& name, ObjectId id, uint16_t dir, uint16_t x,
                            uint16_t y, const TAppearance& look, uint16_t frame_delay,
                            const std::array<uint8_t, 20>& animation_table) {
  Add(std::make_unique<TZnObjectMonster>(context_, name, id, dir, x, y, look, frame_delay,
                                         animation_table));
  return true;
}

bool TZnManager::AddMovingSpell(ObjectId caster_id, uint16_t target_x, uint16_t target_y,
                                const TAppearance& look, uint8_t pattern, uint8_t speed,
                                uint8_t trail_length, uint8_t trail_fade) {
  TZnBasic* caster = FindById(caster_id);
  if (caster == nullptr) return false;
  const auto cx = static_cast<uint16_t>(caster->X());
  const auto cy = static_cast<uint16_t>(caster->Y());
  if (caster->ObjectKind() == kKindChar) {
    auto* character = static_cast<TZnChar*>(caster);
    character->ApplyAction(kActionCast, static_cast<uint16_t>(character->Dir()), false, {},
                           character->Appearance(), cx, cy);
  }
  auto launch = [&](uint16_t heading, uint16_t tx, uint16_t ty) {
    Add(std::make_unique<TZnCurveMagic>(context_, heading, trail_length, trail_fade, look, tx, ty,
                                        cx, cy, speed));
  };
  switch (pattern) {
    case 0:
      launch(Bearing(cx, cy, target_x, target_y), target_x, target_y);
      break;
    case 1:
      for (int i = 0; i < 16; ++i) {
        const auto heading = static_cast<uint16_t>(i * 225 / 10);
        int32_t tx = cx;
        int32_t ty = cy;
        MovePoint(heading, 7, tx, ty);
        if (tx >= 0 && ty >= 0)
          launch(heading, static_cast<uint16_t>(tx), static_cast<uint16_t>(ty));
      }
      break;
    case 2:
      for (int i = 0; i < 8; ++i) launch(static_cast<uint16_t>(i * 45), target_x, target_y);
      break;
    default:
      break;
  }
  changed_ = true;
  return true;
}

int TZnManager::ApplyAction(ObjectId id, int type, const ActionParams& params,
                            const TAppearance& look, uint16_t x, uint16_t y, uint16_t dir) {
  TZnBasic* object = FindById(id);
  if (object == nullptr) return -1;
  object->RouteAction(type, dir, params, look, x, y);
  return 0;
}

bool TZnManager::RemoveById(ObjectId id) {
  if (!by_id_.erase(id)) return true;  // no object has the id
  for (size_t i = objects_.size(); i-- > 0;) {
    if (objects_[i]->Id() != id) continue;
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
    changed_ = true;
  }
  return true;
}

TZnBasic* TZnManager::FindById(ObjectId id) const {
  const auto it = by_id_.find(id);
  if (it == by_id_.end()) return nullptr;
  IdEntry& entry = it->second;
  if (entry.only != nullptr) return entry.only;
  // Several objects share the id (or the one left has not been looked up since): the first in
  // list order, which the drawing order changes, is the answer.
  for (const auto& object : objects_) {
    if (object->Id() != id) continue;
    if (entry.count == 1) entry.only = object.get();
    return object.get();
  }
  return nullptr;
}

TZnBasic* TZnManager::FindAt(int32_t x, int32_t y, int32_t kind) const {
  const int32_t cx = static_cast<uint16_t>(x);
  const int32_t cy = static_cast<uint16_t>(y);
  for (const auto& object : objects_)
    if (object->X() == cx && object->Y() == cy && object->ObjectKind() == kind) return object.get();
  return nullptr;
}

TZnBasic* TZnManager::ObjectAtPixel(int32_t px, int32_t py, int32_t kind) const {
  for (size_t i = objects_.size(); i-- > 0;) {
    TZnBasic& object = *objects_[i];
    if (object.ObjectKind() == kind && object.Id() != my_id_ && object.HitTest(px, py))
      return &object;
  }
  return nullptr;
}

// Characters, NPCs and monsters block a cell, the own character included. Items, map objects and
// spells do not; a map object's cell is closed only if the map says so.
bool TZnManager::CanWalk(int32_t x, int32_t y) const {
  if (context_.map == nullptr || !context_.map->IsWalkable(x, y)) return false;
  return FindAt(x, y, kKindChar) == nullptr && FindAt(x, y, kKindNpc) == nullptr &&
         FindAt(x, y, kKindMonster) == nullptr;
}

std::optional<OwnCharacterState> TZnManager::FindCharacter(ObjectId id) const {
  const TZnBasic* object = FindById(id);
  if (object == nullptr || object->ObjectKind() != kKindChar) return std::nullopt;
  const auto& character = static_cast<const TZnChar&>(*object);
  OwnCharacterState state;
  state.X = character.X();
  state.Y = character.Y();
  state.Dir = static_cast<uint16_t>(character.Dir());
  state.Idle = character.Pending(0).Type == 0;
  return state;
}

void TZnManager::ApplyCharacterAction(ObjectId id, int type, uint16_t dir, bool force,
                                      const ActionParams& params, const TAppearance& look,
                                      uint16_t x, uint16_t y) {
  TZnBasic* object = FindById(id);
  if (object == nullptr || object->ObjectKind() != kKindChar) return;
  static_cast<TZnChar*>(object)->ApplyAction(type, dir, force, params, look, x, y);
}

TZnChar* TZnManager::OwnCharacter() const {
  TZnBasic* own = FindById(my_id_);
  return own != nullptr && own->ObjectKind() == kKindChar ? static_cast<TZnChar*>(own) : nullptr;
}

bool TZnManager::UpdateAll(uint32_t now) {
  bool redraw = false;
  for (const auto& object : objects_) redraw = object->Update(now) || redraw;
  std::erase_if(objects_, [this](const std::unique_ptr<TZnBasic>& o) {
    if (!o->IsFinished()) return false;
    Forget(*o);
    return true;
  });
  if (changed_) {
    changed_ = false;
    return true;
  }
  return redraw;
}

}  // namespace vh
