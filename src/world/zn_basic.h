#pragma once
#include <cstdint>
#include <string>
#include <utility>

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

  const std::string& FullText() const { return full_text_; }
  const std::string& Name() const { return name_; }
  ObjectId Id() const { return id_; }
  int32_t Dir() const { return dir_; }
  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }
  const TVisualState& Visual() const { return visual_; }
  int32_t ObjectKind() const { return object_kind_; }
  bool Dirty() const { return dirty_; }

  // The manager gives characters and ground items the full name text the server sent beside
  // the display name.
  void SetFullText(std::string text) { full_text_ = std::move(text); }
  // The server places an object the manager already has anew (the own character on entering).
  void Place(uint16_t dir, uint16_t x, uint16_t y) {
    dir_ = dir;
    x_ = x;
    y_ = y;
  }
  // Makes the object see-through, as a visual state from the server would (tests of pointing).
  void SetTranslucencyForTesting(uint8_t percent) { visual_.Translucency = percent; }

 protected:
  // What the object itself changes as the server's actions arrive and its animations play.
  std::string full_text_;
  int32_t dir_;
  int32_t x_;
  int32_t y_;
  TVisualState visual_{};
  bool dirty_ = true;

 private:
  std::string name_;
  ObjectId id_;
  int32_t object_kind_;
};

}  // namespace vh
