#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "server/world/audience.h"
#include "server/world/belongings.h"
#include "server/world/combat.h"
#include "server/world/items.h"
#include "server/world/movement.h"
#include "server/world/residents.h"
#include "server/world/trade.h"
#include "server/world/world_objects.h"
#include "server/world/world_random.h"

namespace vh::server {

class WorldMap;

// One running world on one map, shared by every player in it: residents that walk, talk and
// fight, items to pick up, and the players, who see each other come, go, walk, turn and strike.
// It holds no clock of its own: every call passes the current time in milliseconds (a 32-bit
// counter compared by signed differences), so the server runs it on its steady clock and tests
// on a fake one. What it sends goes to the sink, addressed by connection.
//
// The world is made of parts, each with its own state: the audience (the players and the
// messages for them), the residents, movement, belongings, items, trade and combat. The world
// lets players in and out, hands each request to its part, and keeps the light of day.
class World {
 public:
  static constexpr uint32_t kFirstPlayerId = 1000;
  static constexpr uint32_t kFirstResidentId = Residents::kFirstResidentId;
  static constexpr uint32_t kFirstGroundId = Items::kFirstGroundId;
  static constexpr uint16_t kSendIntervalMs = 50;
  // Open chat reaches the players within this many cells (either axis).
  static constexpr int kHearingRange = Audience::kHearingRange;
  // One day and night of the world's clock.
  static constexpr uint32_t kDayMs = 8 * 60000;

  World(const WorldDefinition& world, const WorldMap& map, uint32_t seed, WorldSink& sink,
        uint32_t now);

  // A player enters with its kept state: the entering messages go to it, its character to
  // everybody else.
  void Join(uint32_t conn, const CharacterState& state, uint32_t now);
  // The player leaves: its character is removed from everybody's view.
  void Leave(uint32_t conn);
  // One decoded request from a player in the world.
  void Receive(uint32_t conn, std::span<const uint8_t> message, uint32_t now);
  // Runs every timer that is due.
  void Advance(uint32_t now);
  // Milliseconds until the next timer is due (0 when one is due now); -1 while nobody plays.
  int32_t MillisToNext(uint32_t now) const;

  // What is kept of the player's character now.
  CharacterState StateOf(uint32_t conn) const;
  const Player* FindPlayer(uint32_t conn) const { return audience_.Find(conn); }
  const std::vector<Player>& Players() const { return audience_.Players(); }
  const std::vector<Inhabitant>& Inhabitants() const { return residents_.All(); }
  const Inhabitant* Find(uint32_t id) const { return residents_.Find(id); }
  const std::vector<GroundItem>& Ground() const { return items_.Ground(); }
  const WorldDefinition& Definition() const { return world_; }

  // A line in one player's chat, in the server's colour.
  void Tell(uint32_t conn, std::string_view text) { audience_.Tell(conn, text); }

 private:
  WorldScene Scene() { return {world_, map_, random_, audience_}; }
  void OnChat(Player& player, std::span<const uint8_t> message);
  // The keys Q, W and E, and the sound switched on: a line, or the place's music again.
  void OnKey(Player& player, uint8_t type, uint32_t now);

  // Light (world_light.cpp): darkness by the time of day (0 by day, 7 the darkest), and
  // whether only the line of sight shows others.
  uint8_t DarknessAt(uint32_t now) const;
  uint8_t SightAt(uint32_t now) const;
  void ChangeLight(uint32_t now);
  uint32_t NextLightChange(uint32_t now) const;

  const WorldDefinition& world_;
  const WorldMap& map_;
  WorldRandom random_;
  Audience audience_;
  Residents residents_;
  Movement movement_;
  Belongings belongings_;
  Items items_;
  Trade trade_;
  Combat combat_;
  uint32_t next_player_id_ = kFirstPlayerId;
  uint8_t darkness_ = 0;
  uint32_t next_ambient_ = 0;
};

}  // namespace vh::server
