#pragma once
#include <cstdint>
#include <span>

#include "server/world/residents.h"
#include "server/world/world_part.h"

namespace vh::server {

// Walking and turning: the players' steps checked against the map and whoever stands there,
// shown to the others, and what a step arrives at (the music of the place, the portal).
class Movement : private WorldPart {
 public:
  Movement(const WorldScene& scene, const Residents& residents)
      : WorldPart(scene), residents_(residents) {}

  void OnStep(Player& player, std::span<const uint8_t> message);
  void OnTurn(Player& player, std::span<const uint8_t> message);
  // The server's cell of the player, sent to it when a request does not fit it.
  void Correct(const Player& player);
  uint16_t MusicAt(int x, int y) const;

 private:
  // After a step: the music of the new place, and the portal.
  void Arrived(Player& player);

  const Residents& residents_;
};

}  // namespace vh::server
