#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "server/world/world_objects.h"

namespace vh::server {

// The players of one world and the ways to reach them: one player, everybody, everybody within
// hearing of a cell, or later. Messages for later are kept here until they fall due.
class Audience {
 public:
  // Open chat and sounds reach the players within this many cells (either axis).
  static constexpr int kHearingRange = 12;
  // The game view shows 25 x 17 cells around the character; one more on every side for what
  // flies in from the edge.
  static constexpr int kViewColumns = 13, kViewRows = 9;

  explicit Audience(WorldSink& sink) : sink_(sink) {}

  std::vector<Player>& Players() { return players_; }
  const std::vector<Player>& Players() const { return players_; }
  const Player* Find(uint32_t conn) const;
  Player* Find(uint32_t conn);
  Player* At(int x, int y);

  void Send(uint32_t conn, const Message& message) { sink_.Deliver(conn, message); }
  // To every player, or to every player but one.
  void Broadcast(const Message& message, uint32_t except = 0);
  // To every player within hearing of the cell.
  void Near(int x, int y, const Message& message);
  // To every player whose game view can show the cell: what passes at once (flashes,
  // effects, missiles) and changes nothing a player far away has to know.
  void InView(int x, int y, const Message& message);
  // To one player (conn), or to everybody (conn 0), delay milliseconds from now.
  void Later(uint32_t now, uint32_t delay, uint32_t conn, Message message);
  // A line in one player's chat, in the server's colour.
  void Tell(uint32_t conn, std::string_view text);
  // A built-in sound for everybody near the cell.
  void SoundAt(int x, int y, uint16_t number);
  // The player asks to go to the other world.
  void Portal(uint32_t conn) { sink_.Portal(conn); }

  // Drops what waits for the connection, or what waits about the object (its id at offset 1).
  void ForgetFor(uint32_t conn);
  void ForgetAbout(uint32_t id);
  // Sends what is due, in the order it falls due.
  void SendDue(uint32_t now);
  void Consider(Soonest& soonest) const;

 private:
  struct Delayed {
    uint32_t at;
    uint32_t conn;  // 0: everybody
    Message message;
  };

  WorldSink& sink_;
  std::vector<Player> players_;
  std::vector<Delayed> delayed_;
};

}  // namespace vh::server
