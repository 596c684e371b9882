#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "server/world/character.h"
#include "server/world/rate_gate.h"
#include "server/world/world_messages.h"
#include "server/world/world_population.h"
#include "server/world/world_random.h"

namespace vh::server {

class WorldMap;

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
};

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
  // What the others see of this player (steps, turns, strikes, casts): bursts of 12, 8 a
  // second; a step beyond it is undone, the rest ignored.
  RateGate actions{12, 8};
  uint32_t menu = 0;        // the guide whose menu is open for the player, 0 for none
  uint32_t menu_until = 0;  // when that menu closes
};

// Where the world's messages go: to one player's connection.
class WorldSink {
 public:
  virtual ~WorldSink() = default;
  virtual void Deliver(uint32_t conn, std::span<const uint8_t> message) = 0;
  // The player asks to go to the other world (a portal cell, a guide's offer).
  virtual void Portal(uint32_t /*conn*/) {}
};

// One running world on one map, shared by every player in it: residents that walk, talk and
// fight, items to pick up, and the players, who see each other come, go, walk, turn and strike.
// It holds no clock of its own: every call passes the current time in milliseconds (a 32-bit
// counter compared by signed differences), so the server runs it on its steady clock and tests
// on a fake one. What it sends goes to the sink, addressed by connection.
class World {
 public:
  static constexpr uint32_t kFirstPlayerId = 1000;
  static constexpr uint32_t kFirstResidentId = 100000;
  static constexpr uint32_t kFirstGroundId = 500000;
  static constexpr uint16_t kSendIntervalMs = 50;
  // Open chat reaches the players within this many cells (either axis).
  static constexpr int kHearingRange = 12;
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
  const Player* FindPlayer(uint32_t conn) const;
  const std::vector<Player>& Players() const { return players_; }
  const std::vector<Inhabitant>& Inhabitants() const { return inhabitants_; }
  const Inhabitant* Find(uint32_t id) const;
  const std::vector<GroundItem>& Ground() const { return ground_; }
  const WorldDefinition& Definition() const { return world_; }

  // A line in one player's chat, in the server's colour.
  void Tell(uint32_t conn, std::string_view text);

 private:
  // A missile on its way to a monster.
  struct PendingHit {
    uint32_t at;
    uint32_t conn;  // the caster
    uint32_t target;
    int32_t damage;
  };
  struct Delayed {
    uint32_t at;
    uint32_t conn;  // 0: everybody
    Message message;
  };

  // Residents (world_residents.cpp).
  void Populate(uint32_t now);
  void Introduce(uint32_t conn, const Inhabitant& who);
  void ActWalker(Inhabitant& who, uint32_t now);
  void ActNpc(Inhabitant& who, uint32_t now);
  void ActMonster(Inhabitant& who, uint32_t now);
  void CastMissile(uint32_t now);
  void HitLater(Inhabitant& who, uint32_t now, uint32_t delay);
  void Face(Inhabitant& who, const Player& player);
  void Say(Inhabitant& who);

  // The character's sheet and belongings (world_items.cpp).
  void SendSheet(const Player& player);
  void SendFigures(const Player& player);
  void SendBagSlot(const Player& player, int slot);
  void SendEquipment(const Player& player, int place);
  void SendStorageSlot(const Player& player, int slot);
  void OnUse(Player& player, std::span<const uint8_t> message);
  void OnDrop(Player& player, std::span<const uint8_t> message, uint32_t now);
  void OnTakeOff(Player& player, std::span<const uint8_t> message);
  void OnMoveItem(Player& player, std::span<const uint8_t> message);
  void OnSell(Player& player, std::span<const uint8_t> message);
  void OnEntrust(Player& player, std::span<const uint8_t> message);
  void OnFind(Player& player, std::span<const uint8_t> message);
  void OnIdentify(Player& player, std::span<const uint8_t> message, bool equipped);
  void OnRepair(Player& player, std::span<const uint8_t> message, bool all);
  void OnRaise(Player& player, uint8_t type);
  void SendSpellSlot(const Player& player, int slot);
  // The character as others see it: the body, drawn with a sword while a weapon is worn.
  Appearance LookOf(const Player& player) const;
  // Shows everybody the look that goes with what the player wears now (message 38).
  void UpdateLook(Player& player);
  void OnMoveSpell(Player& player, std::span<const uint8_t> message);
  void OnDeleteSpell(Player& player, std::span<const uint8_t> message);
  // A bag item used on somebody: a drug on another player.
  void OnUseOn(Player& player, std::span<const uint8_t> message);
  // The keys Q, W and E, and the sound switched on: a line, or the place's music again.
  void OnKey(Player& player, uint8_t type, uint32_t now);
  // Puts an item into the bag; false when the bag is full.
  bool Give(Player& player, const Item& item);
  void ChangeGold(Player& player, int32_t delta);
  bool NearMerchant(const Player& player) const;

  // Fighting (world_combat.cpp).
  void StrikeMonster(Player& player, Inhabitant& monster, int32_t damage, uint32_t now);
  void MonsterAct(Inhabitant& monster, uint32_t now);
  void Hurt(Player& player, int32_t damage, uint32_t now);
  void GainExperience(Player& player, int32_t amount);
  void DropOnGround(uint16_t x, uint16_t y, const Item& item, uint32_t now);
  void Rest(Player& player, uint32_t now);
  // A built-in sound for everybody near the cell.
  void SoundAt(int x, int y, uint16_t number);
  // Ground items of dropped things, and their removal.
  void SweepGround(uint32_t now);

  // Places and guides (world_places.cpp): menus of the NPCs, music and sounds by place, day
  // and night.
  void OpenMenu(Player& player, const Inhabitant& npc, uint32_t now);
  void OnMenuChoice(Player& player, std::span<const uint8_t> message, uint32_t now);
  void Buy(Player& player, size_t ware);
  uint16_t MusicAt(int x, int y) const;
  // After a step: the music of the new place, and the portal.
  void Arrived(Player& player);
  // Darkness by the time of day (0 by day, 7 the darkest), and whether only the line of sight
  // shows others.
  uint8_t DarknessAt(uint32_t now) const;
  uint8_t SightAt(uint32_t now) const;
  void ChangeLight(uint32_t now);
  uint32_t NextLightChange(uint32_t now) const;

  // Players' requests (world_requests.cpp).
  void OnStep(Player& player, std::span<const uint8_t> message);
  void OnTurn(Player& player, std::span<const uint8_t> message);
  void OnStrike(Player& player, std::span<const uint8_t> message, uint32_t now);
  void OnPickUp(Player& player, uint32_t now);
  void OnTalk(Player& player, std::span<const uint8_t> message, uint32_t now);
  void OnChat(Player& player, std::span<const uint8_t> message);
  void OnCast(Player& player, std::span<const uint8_t> message, uint32_t now);
  // The server's cell of the player, sent to it when a request does not fit it.
  void Correct(const Player& player);

  void Send(uint32_t conn, const Message& message) { sink_.Deliver(conn, message); }
  // To every player, or to every player but one.
  void Broadcast(const Message& message, uint32_t except = 0);
  // To every player within hearing of the cell.
  void Near(int x, int y, const Message& message);
  void Later(uint32_t now, uint32_t delay, uint32_t conn, Message message);
  void Introduce(uint32_t conn, const Player& player);

  Player* FindPlayerMutable(uint32_t conn);
  Player* PlayerAt(int x, int y);
  Inhabitant* FindMutable(uint32_t id);
  Inhabitant* BlockerAt(int x, int y);
  bool Occupied(int x, int y, uint32_t except) const;
  bool WalkerMayEnter(const Inhabitant& who, int x, int y) const;

  const WorldDefinition& world_;
  const WorldMap& map_;
  WorldSink& sink_;
  WorldRandom random_;
  std::vector<Player> players_;
  std::vector<Inhabitant> inhabitants_;
  std::vector<GroundItem> ground_;
  uint32_t next_ground_id_ = kFirstGroundId;
  std::vector<Delayed> delayed_;
  std::vector<PendingHit> hits_;
  std::vector<std::string> crier_lines_;
  size_t next_crier_line_ = 0;
  uint32_t next_chat_ = 0;
  uint32_t next_missile_ = 0;
  int missiles_cast_ = 0;
  uint32_t next_player_id_ = kFirstPlayerId;
  uint8_t darkness_ = 0;
  uint32_t next_ambient_ = 0;
};

// Cell arithmetic shared by the world's parts.
inline constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
int Distance(int x1, int y1, int x2, int y2);
// The look of a missile whose flight is the effect given.
Appearance MissileLook(uint8_t flight);
bool Due(uint32_t now, uint32_t at);

}  // namespace vh::server
