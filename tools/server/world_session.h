#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "server/world_messages.h"
#include "server/world_population.h"

namespace vh::server {

class WorldMap;

// Deterministic pseudo-random numbers (xorshift), so that a seed replays the same world.
class WorldRandom {
 public:
  explicit WorldRandom(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  // 0 .. range-1; 0 when range is 0.
  uint32_t Next(uint32_t range);
  // low .. high, both included.
  int Between(int low, int high);

 private:
  uint32_t state_;
};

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
  bool present = true;    // items: false once picked up
  uint32_t back_at = 0;   // items: when a picked-up item lies there again
};

struct PlayerState {
  bool in_game = false;
  uint32_t id = 0;
  std::string name;
  uint16_t x = 0, y = 0, dir = 4;
};

// The living demo world for one connection. It holds no clock of its own: every call passes
// the current time in milliseconds (a 32-bit counter compared by signed differences), so the
// server runs it on its steady clock and tests on a fake one. What it sends collects in an
// outbox of whole messages that the caller frames.
class WorldSession {
 public:
  static constexpr uint32_t kPlayerId = 1000;
  static constexpr uint32_t kFirstResidentId = 2000;
  static constexpr uint16_t kSendIntervalMs = 50;

  WorldSession(const WorldDefinition& world, const WorldMap& map, uint32_t seed);

  // One decoded request from the client.
  void Receive(std::span<const uint8_t> message, uint32_t now);
  // Runs every timer that is due.
  void Advance(uint32_t now);
  // Milliseconds until the next timer is due (0 when one is due now), -1 when none runs.
  int32_t MillisToNext(uint32_t now) const;
  std::vector<Message> TakeOutbox();
  // The client asked to leave: the connection should be closed.
  bool Closing() const { return closing_; }

  const PlayerState& Player() const { return player_; }
  const std::vector<Inhabitant>& Inhabitants() const { return inhabitants_; }
  const Inhabitant* Find(uint32_t id) const;

 private:
  struct Delayed {
    uint32_t at;
    Message message;
  };

  void EnterWorld(const std::string& name, uint32_t now);
  void Introduce(const Inhabitant& who);
  void ActWalker(Inhabitant& who, uint32_t now);
  void ActNpc(Inhabitant& who, uint32_t now);
  void ActMonster(Inhabitant& who, uint32_t now);
  void CastMissile(uint32_t now);

  void OnStep(std::span<const uint8_t> message);
  void OnTurn(std::span<const uint8_t> message);
  void OnStrike(std::span<const uint8_t> message, uint32_t now);
  void OnPickUp(uint32_t now);
  void OnTalk(std::span<const uint8_t> message, uint32_t now);
  void OnChat(std::span<const uint8_t> message);
  void OnCast(std::span<const uint8_t> message, uint32_t now);

  // The server's cell of the player, sent when a request does not fit it.
  void CorrectPlayer();
  // What a spell or a blow does to the creature it reaches, delay ms from now.
  void HitLater(Inhabitant& who, uint32_t now, uint32_t delay);
  void FacePlayer(Inhabitant& who);
  void Say(Inhabitant& who);
  void Chat(std::string_view text);
  void Later(uint32_t now, uint32_t delay, Message message);
  void Send(Message message) { outbox_.push_back(std::move(message)); }

  Inhabitant* FindMutable(uint32_t id);
  Inhabitant* BlockerAt(int x, int y);
  bool Occupied(int x, int y, uint32_t except) const;
  bool WalkerMayEnter(const Inhabitant& who, int x, int y) const;

  const WorldDefinition& world_;
  const WorldMap& map_;
  WorldRandom random_;
  PlayerState player_;
  std::vector<Inhabitant> inhabitants_;
  std::vector<Delayed> delayed_;
  std::vector<std::string> crier_lines_;
  size_t next_crier_line_ = 0;
  uint32_t next_chat_ = 0;
  uint32_t next_missile_ = 0;
  int missiles_cast_ = 0;
  bool closing_ = false;
  std::vector<Message> outbox_;
};

}  // namespace vh::server
