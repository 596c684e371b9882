#pragma once
#include "protocol/action_params.h"
#include "protocol/appearance.h"
#include "protocol/object_id.h"

#include <array>
#include <cstdint>
#include <string>

namespace vh {

// What the dispatcher applies to the world from server messages: the map, the objects that
// come and go, and the actions routed to an object by its id. Positions are map cells,
// directions 0..7 (8 none).
class WorldMessages {
 public:
  virtual ~WorldMessages() = default;
  // map_path is "map\" and a name from the server: read it with DataFolder::Origin::kServer.
  virtual void ChangeMap(const std::string& map_path) = 0;
  virtual void SetSightMode(int mode) = 0;
  virtual bool AddOwnCharacter(const std::string& name, ObjectId id, uint16_t dir, uint16_t x,
                               uint16_t y, const TAppearance& look, const TVisualState& visual) = 0;
  // Result -1 when no object has the id, else 0.
  virtual int ApplyAction(ObjectId id, int type, const ActionParams& params,
                          const TAppearance& look, uint16_t x, uint16_t y, uint16_t dir) = 0;
  virtual bool AddCharacter(const std::string& display_name, ObjectId id, uint16_t dir, uint16_t x,
                            uint16_t y, const TAppearance& look, const std::string& full_text,
                            const TVisualState& visual) = 0;
  virtual bool AddItem(const std::string& display_name, ObjectId id, uint16_t x, uint16_t y,
                       const TAppearance& look, const std::string& full_text,
                       const TVisualState& visual) = 0;
  virtual bool AddStandingSpell(ObjectId id, uint16_t dir, const TAppearance& look, uint16_t x,
                                uint16_t y) = 0;
  virtual bool RemoveById(ObjectId id) = 0;
  virtual bool AddMovingSpell(ObjectId caster, uint16_t target_x, uint16_t target_y,
                              const TAppearance& look, uint8_t pattern, uint8_t speed,
                              uint8_t trail_length, uint8_t trail_fade) = 0;
  // animation_table: the 20 bytes of messages 58 and 61.
  virtual bool AddNpc(const std::string& name, ObjectId id, uint16_t dir, uint16_t x, uint16_t y,
                      const TAppearance& look, uint16_t frame_delay,
                      const std::array<uint8_t, 20>& animation_table) = 0;
  virtual bool AddMonster(const std::string& name, ObjectId id, uint16_t dir, uint16_t x,
                          uint16_t y, const TAppearance& look, uint16_t frame_delay,
                          const std::array<uint8_t, 20>& animation_table) = 0;
  // Removes every object.
  virtual void Clear() = 0;
};

// A world that keeps nothing. Base is WorldMessages or an interface derived from it.
template <class Base = WorldMessages>
class NullWorldMessagesOf : public Base {
 public:
  void ChangeMap(const std::string&) override {}
  void SetSightMode(int) override {}
  bool AddOwnCharacter(const std::string&, ObjectId, uint16_t, uint16_t, uint16_t,
                       const TAppearance&, const TVisualState&) override {
    return false;
  }
  int ApplyAction(ObjectId, int, const ActionParams&, const TAppearance&, uint16_t, uint16_t,
                  uint16_t) override {
    return -1;
  }
  bool AddCharacter(const std::string&, ObjectId, uint16_t, uint16_t, uint16_t, const TAppearance&,
                    const std::string&, const TVisualState&) override {
    return false;
  }
  bool AddItem(const std::string&, ObjectId, uint16_t, uint16_t, const TAppearance&,
               const std::string&, const TVisualState&) override {
    return false;
  }
  bool AddStandingSpell(ObjectId, uint16_t, const TAppearance&, uint16_t, uint16_t) override {
    return false;
  }
  bool RemoveById(ObjectId) override { return true; }
  bool AddMovingSpell(ObjectId, uint16_t, uint16_t, const TAppearance&, uint8_t, uint8_t, uint8_t,
                      uint8_t) override {
    return false;
  }
  bool AddNpc(const std::string&, ObjectId, uint16_t, uint16_t, uint16_t, const TAppearance&,
              uint16_t, const std::array<uint8_t, 20>&) override {
    return true;
  }
  bool AddMonster(const std::string&, ObjectId, uint16_t, uint16_t, uint16_t, const TAppearance&,
                  uint16_t, const std::array<uint8_t, 20>&) override {
    return true;
  }
  void Clear() override {}
};
using NullWorldMessages = NullWorldMessagesOf<>;

}  // namespace vh
