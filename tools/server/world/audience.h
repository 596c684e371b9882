#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/world/id_table.h"
#include "server/world/world_objects.h"

namespace vh::server {

// The players of one world and the ways to reach them: one player, everybody, everybody within
// hearing of a cell, or later. Messages for later are kept here until they fall due.
//
// A player knows only the other players near it: those within the interest box around its cell
// (the game view and a margin) come into its sight with message 29 and go out of it with
// message 30 once they are beyond the keeping box, a little larger so that walking along the
// edge does not make them come and go. Knowing is mutual. The players are filed in a grid of
// squares, so that finding those near a cell costs what is near, not what is in the world.
class Audience {
 public:
  // Open chat and sounds reach the players within this many cells (either axis).
  static constexpr int kHearingRange = 12;
  // The game view shows 25 x 17 cells around the character; one more on every side for what
  // flies in from the edge.
  static constexpr int kViewColumns = 13, kViewRows = 9;
  // Another player comes into sight within this many columns and rows and goes out of it
  // beyond the keeping box. The view shows 12 columns and 8 rows each side of the character;
  // a body reaches a column and a half and three rows beyond its cell, and a speech bubble
  // over somebody within hearing (12 cells) may show from below the view's edge.
  static constexpr int kInterestColumns = 14, kInterestRows = kHearingRange;
  static constexpr int kKeepColumns = 16, kKeepRows = kHearingRange + 2;

  explicit Audience(WorldSink& sink) : sink_(sink) {}

  // Every player; players come and go only through Enter and Exit.
  std::vector<Player>& Players() { return players_; }
  const std::vector<Player>& Players() const { return players_; }
  const Player* Find(uint32_t conn) const;
  Player* Find(uint32_t conn);
  // The player on the cell other than the one with the object id except, nullptr for none.
  Player* At(int x, int y, uint32_t except = 0);
  const Player* At(int x, int y, uint32_t except = 0) const;

  // The player comes in: it and the players near it come into each other's sight.
  void Enter(const Player& player);
  // The player goes: it goes out of the sight of those who knew it.
  void Exit(uint32_t conn);
  // The player has moved from (old_x, old_y) to its cell: those who still see it get the
  // message (its step or its new place), those it comes near see it come and it sees them,
  // those it leaves behind see it go and it sees them go. The player itself gets the message
  // too when to_self.
  void Moved(Player& player, int old_x, int old_y, const Message& message, bool to_self);
  // To the players that see the player, and to the player itself when to_self.
  void Watchers(const Player& player, const Message& message, bool to_self);
  // Whether the one player sees the other (tests, and requests that name another player).
  bool Sees(const Player& viewer, uint32_t conn) const;

  void Send(uint32_t conn, const Message& message) { sink_.Deliver(conn, message); }
  void News(uint32_t conn, const Message& message) { sink_.DeliverNews(conn, message); }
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

  // Squares of the grid the players are filed in, of kSquare cells each way.
  static constexpr int kSquare = 8;
  static uint32_t SquareOf(int x, int y);
  void File(const Player& player);
  void Unfile(uint32_t conn, int x, int y);
  // Calls visit with every player filed in the squares that a box around the cell touches.
  template <typename Visit>
  void ForEachAround(int x, int y, int columns, int rows, Visit&& visit);
  // The player of a connection that is in.
  Player& Of(uint32_t conn) { return players_[*index_.Find(conn)]; }
  const Player& Of(uint32_t conn) const { return players_[*index_.Find(conn)]; }
  void Meet(Player& a, Player& b);
  void Part(Player& a, Player& b);

  WorldSink& sink_;
  std::vector<Player> players_;
  IdTable<size_t> index_;                                     // conn -> place in players_
  std::unordered_map<uint32_t, std::vector<uint32_t>> grid_;  // square -> conns
  std::vector<uint32_t> met_;  // Moved's list of those it comes near, kept for its room
  std::vector<Delayed> delayed_;
};

}  // namespace vh::server
