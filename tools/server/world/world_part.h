#pragma once
#include <cstdint>
#include <string_view>

#include "server/world/audience.h"
#include "server/world/world_objects.h"
#include "server/world/world_random.h"

namespace vh::server {

class WorldMap;

// What every part of one world works with: the world's definition and map, its dice, and the
// players with the ways to reach them.
struct WorldScene {
  const WorldDefinition& world;
  const WorldMap& map;
  WorldRandom& random;
  Audience& audience;
};

// The base of the parts a world is made of (movement, combat, items, trade, residents): the
// scene, and short names for reaching the players.
class WorldPart {
 protected:
  explicit WorldPart(const WorldScene& scene)
      : world_(scene.world), map_(scene.map), random_(scene.random), audience_(scene.audience) {}

  void Send(uint32_t conn, const Message& message) { audience_.Send(conn, message); }
  void Broadcast(const Message& message, uint32_t except = 0) {
    audience_.Broadcast(message, except);
  }
  void Near(int x, int y, const Message& message) { audience_.Near(x, y, message); }
  void Later(uint32_t now, uint32_t delay, uint32_t conn, Message message) {
    audience_.Later(now, delay, conn, std::move(message));
  }
  void Tell(uint32_t conn, std::string_view text) { audience_.Tell(conn, text); }
  void SoundAt(int x, int y, uint16_t number) { audience_.SoundAt(x, y, number); }

  const WorldDefinition& world_;
  const WorldMap& map_;
  WorldRandom& random_;
  Audience& audience_;
};

}  // namespace vh::server
