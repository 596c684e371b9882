#include "server/world/audience.h"

#include <algorithm>
#include <cstdlib>

#include "protocol/inbound_messages.h"
#include "protocol/wire_io.h"

namespace vh::server {

namespace {

constexpr uint16_t kNoticeColour = ColourWord(20, 28, 31);

// What a player shows of itself when it comes into another's sight.
Message Presence(const Player& p) {
  return AddObject(p.id, p.dir, p.x, p.y, p.look, VisualState{}, p.name);
}

bool Within(const Player& a, const Player& b, int columns, int rows) {
  return std::abs(a.x - b.x) <= columns && std::abs(a.y - b.y) <= rows;
}

bool Knows(const Player& a, uint32_t conn) {
  return std::binary_search(a.known.begin(), a.known.end(), conn);
}

void Learn(Player& a, uint32_t conn) {
  a.known.insert(std::lower_bound(a.known.begin(), a.known.end(), conn), conn);
}

void Forget(Player& a, uint32_t conn) {
  const auto it = std::lower_bound(a.known.begin(), a.known.end(), conn);
  if (it != a.known.end() && *it == conn) a.known.erase(it);
}

}  // namespace

uint32_t Audience::SquareOf(int x, int y) {
  return static_cast<uint32_t>(x / kSquare) << 16 | static_cast<uint32_t>(y / kSquare);
}

template <typename Visit>
void Audience::ForEachAround(int x, int y, int columns, int rows, Visit&& visit) {
  const int left = std::max(0, x - columns) / kSquare, right = std::max(0, x + columns) / kSquare;
  const int top = std::max(0, y - rows) / kSquare, bottom = std::max(0, y + rows) / kSquare;
  for (int sx = left; sx <= right; ++sx) {
    for (int sy = top; sy <= bottom; ++sy) {
      const auto it = grid_.find(static_cast<uint32_t>(sx) << 16 | static_cast<uint32_t>(sy));
      if (it == grid_.end()) continue;
      for (const uint32_t conn : it->second) visit(Of(conn));
    }
  }
}

void Audience::File(const Player& player) {
  grid_[SquareOf(player.x, player.y)].push_back(player.conn);
}

void Audience::Unfile(uint32_t conn, int x, int y) {
  const auto it = grid_.find(SquareOf(x, y));
  if (it == grid_.end()) return;
  std::erase(it->second, conn);
  if (it->second.empty()) grid_.erase(it);
}

const Player* Audience::Find(uint32_t conn) const {
  const size_t* at = index_.Find(conn);
  return at == nullptr ? nullptr : &players_[*at];
}

Player* Audience::Find(uint32_t conn) {
  return const_cast<Player*>(static_cast<const Audience*>(this)->Find(conn));
}

const Player* Audience::At(int x, int y, uint32_t except) const {
  if (x < 0 || y < 0) return nullptr;
  const auto it = grid_.find(SquareOf(x, y));
  if (it == grid_.end()) return nullptr;
  for (const uint32_t conn : it->second) {
    const Player& p = Of(conn);
    if (p.x == x && p.y == y && p.id != except) return &p;
  }
  return nullptr;
}

Player* Audience::At(int x, int y, uint32_t except) {
  return const_cast<Player*>(static_cast<const Audience*>(this)->At(x, y, except));
}

void Audience::Meet(Player& a, Player& b) {
  Learn(a, b.conn);
  Learn(b, a.conn);
  News(a.conn, Presence(b));
  News(b.conn, Presence(a));
}

void Audience::Part(Player& a, Player& b) {
  Forget(a, b.conn);
  Forget(b, a.conn);
  News(a.conn, RemoveObject(b.id));
  News(b.conn, RemoveObject(a.id));
}

void Audience::Enter(const Player& player) {
  index_.Put(player.conn, players_.size());
  players_.push_back(player);
  players_.back().known.clear();
  File(players_.back());
  Player& p = players_.back();
  std::vector<uint32_t> near;
  ForEachAround(p.x, p.y, kInterestColumns, kInterestRows, [&](const Player& q) {
    if (q.conn != p.conn && Within(p, q, kInterestColumns, kInterestRows)) near.push_back(q.conn);
  });
  for (const uint32_t conn : near) Meet(p, Of(conn));
}

void Audience::Exit(uint32_t conn) {
  const size_t* at = index_.Find(conn);
  if (at == nullptr) return;
  const size_t place = *at;
  Player& p = players_[place];
  for (const uint32_t other : p.known) {
    Player& q = Of(other);
    Forget(q, conn);
    Send(q.conn, RemoveObject(p.id));
  }
  Unfile(conn, p.x, p.y);
  players_.erase(players_.begin() + static_cast<long>(place));
  index_.Erase(conn);
  for (size_t i = place; i < players_.size(); ++i) index_.Put(players_[i].conn, i);
}

void Audience::Moved(Player& player, int old_x, int old_y, const Message& message, bool to_self) {
  if (SquareOf(old_x, old_y) != SquareOf(player.x, player.y)) {
    Unfile(player.conn, old_x, old_y);
    File(player);
  }
  // Those it knew: still in sight, or left behind (walked from the back, as parting takes the
  // one at hand out of the list).
  for (size_t i = player.known.size(); i-- > 0;) {
    Player& q = Of(player.known[i]);
    if (Within(player, q, kKeepColumns, kKeepRows)) {
      Send(q.conn, message);
    } else {
      Part(player, q);
    }
  }
  if (to_self) Send(player.conn, message);
  met_.clear();
  ForEachAround(player.x, player.y, kInterestColumns, kInterestRows, [&](const Player& q) {
    if (q.conn != player.conn && Within(player, q, kInterestColumns, kInterestRows) &&
        !Knows(player, q.conn)) {
      met_.push_back(q.conn);
    }
  });
  for (const uint32_t conn : met_) Meet(player, Of(conn));
}

void Audience::Watchers(const Player& player, const Message& message, bool to_self) {
  for (const uint32_t conn : player.known) Send(conn, message);
  if (to_self) Send(player.conn, message);
}

bool Audience::Sees(const Player& viewer, uint32_t conn) const {
  return Knows(viewer, conn);
}

void Audience::Broadcast(const Message& message, uint32_t except) {
  for (const Player& p : players_) {
    if (p.conn != except) Send(p.conn, message);
  }
}

void Audience::Near(int x, int y, const Message& message) {
  ForEachAround(x, y, kHearingRange, kHearingRange, [&](const Player& p) {
    if (Distance(x, y, p.x, p.y) <= kHearingRange) Send(p.conn, message);
  });
}

void Audience::InView(int x, int y, const Message& message) {
  ForEachAround(x, y, kViewColumns, kViewRows, [&](const Player& p) {
    if (std::abs(p.x - x) <= kViewColumns && std::abs(p.y - y) <= kViewRows) Send(p.conn, message);
  });
}

void Audience::Tell(uint32_t conn, std::string_view text) {
  Send(conn, ChatLine(text, kNoticeColour, 0));
}

void Audience::SoundAt(int x, int y, uint16_t number) {
  Near(x, y, U16At1(InType::kSoundNumber, number));
}

void Audience::Later(uint32_t now, uint32_t delay, uint32_t conn, Message message) {
  if (delay == 0) {
    if (conn == 0) {
      Broadcast(message);
    } else {
      Send(conn, message);
    }
    return;
  }
  delayed_.push_back({now + delay, conn, std::move(message)});
}

void Audience::ForgetFor(uint32_t conn) {
  std::erase_if(delayed_, [&](const Delayed& d) { return d.conn == conn; });
}

void Audience::ForgetAbout(uint32_t id) {
  std::erase_if(delayed_,
                [&](const Delayed& d) { return Decode<ObjectHeader>(d.message).Id == id; });
}

void Audience::SendDue(uint32_t now) {
  std::stable_sort(delayed_.begin(), delayed_.end(),
                   [](const Delayed& a, const Delayed& b) { return Elapsed(a.at, b.at) < 0; });
  size_t done = 0;
  while (done < delayed_.size() && Due(now, delayed_[done].at)) {
    const Delayed& d = delayed_[done];
    if (d.conn == 0) {
      Broadcast(d.message);
    } else {
      Send(d.conn, d.message);
    }
    ++done;
  }
  delayed_.erase(delayed_.begin(), delayed_.begin() + static_cast<long>(done));
}

void Audience::Consider(Soonest& soonest) const {
  for (const Delayed& d : delayed_) soonest.Consider(d.at);
}

}  // namespace vh::server
