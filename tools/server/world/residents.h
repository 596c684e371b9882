#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/world/world_part.h"

namespace vh::server {

// Who lives in a world besides the players: persons and fighters that walk about, NPCs that
// speak, monsters, items lying there from the start and standing spells. They act on their own
// timers; a town crier calls now and then and the mage throws missiles.
class Residents : private WorldPart {
 public:
  static constexpr uint32_t kFirstResidentId = 100000;

  Residents(const WorldScene& scene, uint32_t now);

  const std::vector<Inhabitant>& All() const { return inhabitants_; }
  std::vector<Inhabitant>& All() { return inhabitants_; }
  const Inhabitant* Find(uint32_t id) const;
  Inhabitant* Find(uint32_t id);
  // The resident that stands in the way on the cell, or nullptr.
  Inhabitant* BlockerAt(int x, int y);
  // Whether a player or a resident that blocks stands on the cell (the one with the id aside).
  bool Occupied(int x, int y, uint32_t except) const;

  // The messages that show the resident to one player.
  void Introduce(uint32_t conn, const Inhabitant& who);
  // Persons and fighters walk, turn and talk; NPCs talk and gesture; monsters show a mood.
  void ActWalker(Inhabitant& who, uint32_t now);
  void ActNpc(Inhabitant& who, uint32_t now);
  void ActMonster(Inhabitant& who, uint32_t now);
  // The crier's lines and the mage's missiles, when due.
  void Advance(uint32_t now);
  void Consider(Soonest& soonest) const;

  // A person or fighter turns to the player.
  void Face(Inhabitant& who, const Player& player);
  // The resident's next line, to everybody near.
  void Say(Inhabitant& who);
  // Shows a blow landing on the resident, delay milliseconds from now.
  void HitLater(Inhabitant& who, uint32_t now, uint32_t delay);

 private:
  void Populate(uint32_t now);
  void CastMissile(uint32_t now);
  bool WalkerMayEnter(const Inhabitant& who, int x, int y) const;

  std::vector<Inhabitant> inhabitants_;
  std::vector<std::string> crier_lines_;
  size_t next_crier_line_ = 0;
  uint32_t next_chat_ = 0;
  uint32_t next_missile_ = 0;
  int missiles_cast_ = 0;
};

}  // namespace vh::server
