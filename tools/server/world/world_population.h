#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vh::server {

class WorldMap;

// Who lives in the demo town: one row per character, creature, item or standing spell. The
// server checks every row against the map's walk grid at start.
enum class Role : uint8_t {
  kPerson,         // message 29 kind 0: a composite body, walks about
  kFighter,        // message 29 kind 1: an "m" sprite, walks about, can be attacked
  kNpc,            // message 58: an "n" sprite, stands, loops, speaks
  kMonster,        // message 61: an "o" sprite, stands, loops
  kItem,           // message 29 kind 2: an "Item.Atz" image on the ground
  kStandingSpell,  // message 29 kind 4: a line of "e" effects
};

struct Resident {
  Role role;
  std::string_view name;       // display name (NPCs and monsters: the name sent)
  std::string_view full_text;  // what follows the name in message 29 (after " : ")
  uint16_t x, y;
  uint8_t dir;
  // Persons: index into the data set's body list; fighters, NPCs, monsters: the sprite number;
  // items: the image number; standing spells: the effect number.
  uint8_t sprite;
  // Walkers: how far (cells, either axis) they stray from home; standing spells: half length.
  uint8_t range;
  uint16_t frame_delay;    // NPCs and monsters
  std::string_view lines;  // what it says now and then, lines separated by '|'
};

struct WorldDefinition {
  std::string_view map_file;  // under "map\"
  std::string_view map_title;
  uint16_t start_x, start_y;
  uint8_t start_dir;
  uint8_t player_body;  // index into the data set's body list
  std::span<const Resident> residents;
  std::string_view crier_lines;  // chat lines (13) now and then, separated by '|'
  // The tile and object libraries the map is drawn with ("tile,object" for message 53).
  std::string_view libraries;
  // The music of the place; north of quiet_row (y below it) another one plays.
  uint16_t music;
  uint16_t north_music;
  uint16_t quiet_row;
  // The cell that takes a player to the other world (0, 0: none).
  uint16_t portal_x, portal_y;
};

// The town of the demo data set.
const WorldDefinition& TownWorld();
// The winter field, the second world (served on the second listening address).
const WorldDefinition& FieldWorld();

// The eight part codes of body i of the data set (appearance bytes 1..8); i is taken modulo
// the number of bodies.
std::span<const uint8_t, 8> BodyParts(int index);

// Splits "a|b|c" into its lines (none for an empty text).
std::vector<std::string> SplitLines(std::string_view text);

// Checks every row: on a walkable cell (standing spells: their centre), no two rows that block
// walking on one cell, and not on the start cell. False with the first fault found.
bool CheckWorld(const WorldDefinition& world, const WorldMap& map, std::string& error);

// True for the roles that stand in the way of walkers and the player.
bool Blocks(Role role);

}  // namespace vh::server
