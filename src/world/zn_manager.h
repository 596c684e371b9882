#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ports/object_manager.h"
#include "world/world_context.h"
#include "world/zn_basic.h"

namespace vh {

class TZnChar;

// Holds every world object of the current map, creates them from server messages, routes
// actions to them by id, updates and draws them, and answers the pointer and walk queries.
class TZnManager : public ObjectManager {
 public:
  explicit TZnManager(WorldContext& context);
  ~TZnManager() override;

  // ObjectManager (the dispatcher's side).
  void ChangeMap(const std::string& map_path) override;
  void SetSightMode(int mode) override { sight_mode_ = mode; }
  bool AddOwnCharacter(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                       const TAppearance& look, const TVisualState& visual) override;
  int ApplyAction(ObjectId id, int type, const ActionParams& params, const TAppearance& look,
                  uint16_t x, uint16_t y, uint16_t dir) override;
  bool AddCharacter(const std::string& display_name, ObjectId id, uint16_t dir, uint16_t x,
                    uint16_t y, const TAppearance& look, const std::string& full_text,
                    const TVisualState& visual) override;
  bool AddItem(const std::string& display_name, ObjectId id, uint16_t x, uint16_t y,
               const TAppearance& look, const std::string& full_text,
               const TVisualState& visual) override;
  bool AddStandingSpell(ObjectId id, uint16_t dir, const TAppearance& look, uint16_t x,
                        uint16_t y) override;
  bool RemoveById(ObjectId id) override;
  bool AddMovingSpell(ObjectId caster, uint16_t target_x, uint16_t target_y,
                      const TAppearance& look, uint8_t pattern, uint8_t speed, uint8_t trail_length,
                      uint8_t trail_fade) override;
  bool AddNpc(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
              const TAppearance& look, uint16_t frame_delay,
              const std::array<uint8_t, 20>& animation_table) override;
  bool AddMonster(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                  const TAppearance& look, uint16_t frame_delay,
                  const std::array<uint8_t, 20>& animation_table) override;
  void Clear() override;
  const std::string& HoverText() const override { return hover_text_; }
  void ClearHoverText() override { hover_text_.clear(); }
  bool UpdateAll(uint32_t now) override;
  void DrawAll() override;

  bool AddMapObject(const std::string& name, ObjectId id, uint16_t x, uint16_t y);

  // Queries. FindById takes constant time for an id held by one object (an index is kept with
  // the list; an object's Id is fixed when it is made).
  TZnBasic* FindById(ObjectId id) const;
  // x and y are taken as unsigned 16-bit values.
  TZnBasic* FindAt(int32_t x, int32_t y, int32_t kind) const;
  // Last drawn (topmost) object of the kind under world pixel (px, py), never the own one.
  TZnBasic* ObjectAtPixel(int32_t px, int32_t py, int32_t kind) const;
  bool CanWalk(int32_t x, int32_t y) const override;
  // Walks from the cell toward (to_x, to_y) and writes the stopping cell back; TraceSight sees
  // the target exactly when the cell written back is the target.
  void TraceSight(int32_t from_x, int32_t from_y, int32_t& to_x, int32_t& to_y) const;
  // The same without the stop on the target; the first other character on the line, if any.
  std::optional<ObjectId> TraceTarget(int32_t from_x, int32_t from_y, int32_t& to_x,
                                      int32_t& to_y) const override;

  // Pointer (view pixels).
  void PointerDown(uint8_t button, uint8_t shift, int32_t mx, int32_t my) override;
  void PointerMove(uint8_t shift, int32_t mx, int32_t my) override;
  void PointerUp(uint8_t button, uint8_t shift, int32_t mx, int32_t my) override;
  PointerState Pointer() const override;

  // The player's input (ObjectManager): characters by id, their own action entry point and
  // the map the walk traces run over.
  std::optional<OwnCharacterState> FindCharacter(ObjectId id) const override;
  void ApplyCharacterAction(ObjectId id, int type, uint16_t dir, bool force,
                            const ActionParams& params, const TAppearance& look, uint16_t x,
                            uint16_t y) override;
  const TMap* WalkMap() const override { return context_.map; }

  TZnChar* OwnCharacter() const;
  const std::vector<std::unique_ptr<TZnBasic>>& Objects() const { return objects_; }

  // The manager's own state. MyId is set by AddOwnCharacter, SightMode by SetSightMode, the
  // pointer fields by the pointer operations; Changed is set by adding, removing and a new
  // hover target, and cleared by UpdateAll.
  ObjectId MyId() const { return my_id_; }
  bool Changed() const { return changed_; }
  int32_t SightMode() const { return sight_mode_; }
  ObjectId HoverId() const { return hover_id_; }
  uint8_t CursorKind() const { return cursor_kind_; }
  uint8_t ShiftState() const { return shift_state_; }
  uint8_t Button() const { return button_; }
  int32_t HoverX() const { return hover_x_; }
  int32_t HoverY() const { return hover_y_; }
  int32_t MouseX() const { return mouse_x_; }
  int32_t MouseY() const { return mouse_y_; }

 private:
  void Add(std::unique_ptr<TZnBasic> object);
  // Takes an object leaving the list out of the index.
  void Forget(const TZnBasic& object);
  void UpdateHover();
  // The shared walk of both traces; stops on the target only when stop_on_target.
  std::optional<ObjectId> Trace(int32_t from_x, int32_t from_y, int32_t& to_x, int32_t& to_y,
                                bool stop_on_target, bool find_character) const;

  WorldContext& context_;
  ObjectId my_id_ = 0;
  bool changed_ = false;
  int32_t sight_mode_ = 0;
  ObjectId hover_id_ = 0;
  uint8_t cursor_kind_ = 0;
  uint8_t shift_state_ = 0;
  uint8_t button_ = 0;
  int32_t hover_x_ = 0;
  int32_t hover_y_ = 0;
  int32_t mouse_x_ = 0;
  int32_t mouse_y_ = 0;
  std::string hover_text_;
  std::vector<std::unique_ptr<TZnBasic>> objects_;
  // The objects by id: how many the list holds, and the object when it is the only one (null
  // until it has been looked up again after a removal of another with the same id).
  struct IdEntry {
    uint32_t count = 0;
    TZnBasic* only = nullptr;
  };
  mutable std::unordered_map<ObjectId, IdEntry> by_id_;
};

}  // namespace vh
