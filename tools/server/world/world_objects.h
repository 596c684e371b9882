#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "server/world/character.h"
#include "server/world/rate_gate.h"
#include "server/world/world_messages.h"
#include "server/world/world_population.h"

namespace vh::server {

// One resident of the running world.
struct Inhabitant {
  Role role = Role::kPerson;
  uint32_t id = 0;
  std::string name;
  std::string full_text;  // message 29's text: "name : description"
  uint16_t x = 0, y = 0, dir = 4;
  uint16_t home_x = 0, home_y = 0;
  uint8_t range = 0;
  Appearance look{};
  VisualState visual{};
  uint16_t frame_delay = 0;
  AnimationTable table{};
  std::vector<std::string> lines;
  size_t next_line = 0;
  uint32_t next_act = 0;  // when it next does something
  bool present = true;    // items: false once picked up; monsters: false while dead
  uint32_t back_at = 0;   // when a picked-up item lies there again, a dead monster lives again
  // Monsters: life, the blow they strike back with, what they are worth and what they drop.
  int32_t life = 0, max_life = 0;
  int32_t damage = 0, experience = 0, gold = 0;
  uint8_t drop = 0;
  uint32_t foe = 0;  // the connection of the player it fights, 0 for none
};

// An item lying on the ground where a player dropped it or a monster fell.
struct GroundItem {
  uint32_t id = 0;
  uint16_t x = 0, y = 0;
  Item item;
  uint32_t gone_at = 0;  // it is cleared away then
};

// What is kept of a character between visits: where it stands and how it looks.
struct CharacterState {
  std::string name;
  bool placed = false;  // false: a new character, put on the world's start cell
  uint16_t x = 0, y = 0, dir = 4;
  uint8_t body = 0;        // index into the data set's body list
  uint8_t world = 0;       // which world the cell is in
  bool has_sheet = false;  // false: a new character, with the sheet it starts with
  Sheet sheet;
  bool operator==(const CharacterState&) const = default;
};

// The client's fastest walk: a step plays 8 frames of at least 40 ms, each shown at the next
// 50 ms tick, so one step takes 400 ms and the next is sent only when it is over. The burst
// lets through the steps of a 1.6 s stall of the connection when they arrive together.
inline constexpr int kStepIntervalMs = 400;
inline constexpr int kStepBurst = 4;

// A player in the world, by the connection it plays over.
struct Player {
  uint32_t conn = 0;
  uint32_t id = 0;  // object id
  std::string name;
  uint16_t x = 0, y = 0, dir = 4;
  uint8_t body = 0;
  Appearance look{};
  Sheet sheet;
  uint32_t next_rest = 0;  // when life and mana next come back a little
  uint32_t next_blow = 0;  // strikes faster than this are not counted
  uint16_t music = 0;      // the music of the place the player is in
  // Steps at the speed the client walks: one per kStepIntervalMs, with kStepBurst steps of
  // allowance for steps that arrive bunched by the network; a step beyond it is undone.
  RateGate steps = RateGate::Every(kStepBurst, kStepIntervalMs);
  // What else the others see of this player (turns, strikes, casts): bursts of 12, 8 a
  // second; the rest is ignored.
  RateGate actions{12, 8};
  uint32_t menu = 0;            // the guide whose menu is open for the player, 0 for none
  uint32_t menu_until = 0;      // when that menu closes
  std::vector<uint32_t> known;  // the connections of the players it sees, sorted
};

// Where the world's messages go: to one player's connection.
class WorldSink {
 public:
  virtual ~WorldSink() = default;
  virtual void Deliver(uint32_t conn, std::span<const uint8_t> message) = 0;
  // A message about another object only (who comes into sight and goes out of it), never an
  // answer to the player's own request: it may wait to go out with the rest of its news.
  virtual void DeliverNews(uint32_t conn, std::span<const uint8_t> message) {
    Deliver(conn, message);
  }
  // The player asks to go to the other world (a portal cell, a guide's offer).
  virtual void Portal(uint32_t /*conn*/) {}
};

// Cell arithmetic shared by the world's parts.
inline constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
int Distance(int x1, int y1, int x2, int y2);
// The look of a missile whose flight is the effect given.
Appearance MissileLook(uint8_t flight);
bool Due(uint32_t now, uint32_t at);

// The soonest of the times a world's parts wait for, in milliseconds from now.
struct Soonest {
  uint32_t now;
  int32_t best;
  void Consider(uint32_t at) { best = std::min(best, Elapsed(at, now)); }
};

}  // namespace vh::server
