#pragma once
#include <cstdint>
#include <string>

#include "protocol/action_params.h"
#include "protocol/appearance.h"
#include "protocol/object_id.h"

namespace vh {

// ObjectKind codes (kind 5 is not used). The own character is a kind 4 like every character.
enum ObjectKindCode : int32_t {
  kKindMapObject = 1,
  kKindItem = 2,
  kKindMonster = 3,
  kKindChar = 4,
  kKindCurveMagic = 6,
  kKindStaticMagic = 7,
  kKindNpc = 8,
};

// Base of every world object: what the server said about it (position, direction, looks) and
// the five operations the manager drives.
class TZnBasic {
 public:
  // dir, x and y arrive as unsigned 16-bit values and are widened.
  TZnBasic(std::string name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
           int32_t object_kind);
  virtual ~TZnBasic() = default;
  TZnBasic(const TZnBasic&) = delete;
  TZnBasic& operator=(const TZnBasic&) = delete;

  // True once the object has played out; the manager then deletes it.
  virtual bool IsFinished() const { return false; }
  // Hands the object's images to the scene; highlight marks the object under the pointer.
  virtual void Draw(bool /*highlight*/) {}
  // Called for every object after all Draw calls of a frame (speech bubbles).
  virtual void DrawOverlay() {}
  // Advances timers and animations; true when the view needs redrawing.
  virtual bool Update(uint32_t /*now*/) { return false; }
  // Whether world pixel (px, py) lies on the object's current image.
  virtual bool HitTest(int32_t /*px*/, int32_t /*py*/) { return false; }

  // An action message routed to the object by id. Characters, monsters, NPCs and ground items
  // take them; the other kinds ignore them.
  virtual void RouteAction(int /*type*/, uint16_t /*dir*/, const ActionParams& /*params*/,
                           const TAppearance& /*look*/, uint16_t /*x*/, uint16_t /*y*/) {}
  // Appearance byte 0 of the kinds that keep an appearance (hover cursor choice), else 0.
  virtual uint8_t SpriteKind() const { return 0; }

  std::string FullText;
  std::string Name;
  ObjectId Id;
  int32_t Dir;
  int32_t X;
  int32_t Y;
  TVisualState Visual{};
  int32_t ObjectKind;
  bool Dirty = true;
};

}  // namespace vh
