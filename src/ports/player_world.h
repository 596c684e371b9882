#pragma once
#include "protocol/action_params.h"
#include "protocol/appearance.h"
#include "protocol/object_id.h"

#include <cstdint>
#include <optional>

namespace vh {

class TMap;

// The own character as the player's input sees it.
struct OwnCharacterState {
  int32_t X = 0;
  int32_t Y = 0;
  uint16_t Dir = 0;
  // No action waits in its queue (the first entry's type is 0).
  bool Idle = true;
};

// What the player's input asks of the world: the own character, walkable cells, the target on
// a line. The defaults stand for an empty world, so the interface is its own do-nothing
// stand-in.
class PlayerWorld {
 public:
  virtual ~PlayerWorld() = default;
  // The character with the id, when there is one.
  virtual std::optional<OwnCharacterState> FindCharacter(ObjectId /*id*/) const {
    return std::nullopt;
  }
  // The character's own action entry point (force plays a turn at once).
  virtual void ApplyCharacterAction(ObjectId /*id*/, int /*type*/, uint16_t /*dir*/, bool /*force*/,
                                    const ActionParams& /*params*/, const TAppearance& /*look*/,
                                    uint16_t /*x*/, uint16_t /*y*/) {}
  // The map's walk test and no character, NPC or monster on the cell.
  virtual bool CanWalk(int32_t /*x*/, int32_t /*y*/) const { return false; }
  // The current map for walk traces, or null.
  virtual const TMap* WalkMap() const { return nullptr; }
  // The line from the cell toward (to_x, to_y): the first other character on it, and the
  // cell where it stops written back.
  virtual std::optional<ObjectId> TraceTarget(int32_t /*from_x*/, int32_t /*from_y*/,
                                              int32_t& /*to_x*/, int32_t& /*to_y*/) const {
    return std::nullopt;
  }
};

using NullPlayerWorld = PlayerWorld;

}  // namespace vh
