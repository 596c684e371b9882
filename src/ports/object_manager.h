#pragma once
#include "ports/player_world.h"
#include "ports/world_frame.h"
#include "ports/world_messages.h"
#include "ports/world_pointer.h"

namespace vh {

// The object manager (TZnManager) as the core sees it: the server's messages, the tick, the
// player's input and the pointer, each a small interface of its own.
class ObjectManager : public WorldMessages,
                      public WorldFrame,
                      public PlayerWorld,
                      public WorldPointer {};

// An empty world.
class NullObjectManager : public NullWorldFrameOf<NullWorldMessagesOf<ObjectManager>> {};

}  // namespace vh
