#include "server/world/audience.h"

#include <algorithm>
#include <cstdlib>

#include "protocol/inbound_messages.h"
#include "protocol/wire_io.h"

namespace vh::server {

namespace {

constexpr uint16_t kNoticeColour = ColourWord(20, 28, 31);

}  // namespace

const Player* Audience::Find(uint32_t conn) const {
  for (const Player& p : players_) {
    if (p.conn == conn) return &p;
  }
  return nullptr;
}

Player* Audience::Find(uint32_t conn) {
  return const_cast<Player*>(static_cast<const Audience*>(this)->Find(conn));
}

Player* Audience::At(int x, int y) {
  for (Player& p : players_) {
    if (p.x == x && p.y == y) return &p;
  }
  return nullptr;
}

void Audience::Broadcast(const Message& message, uint32_t except) {
  for (const Player& p : players_) {
    if (p.conn != except) Send(p.conn, message);
  }
}

void Audience::Near(int x, int y, const Message& message) {
  for (const Player& p : players_) {
    if (Distance(x, y, p.x, p.y) <= kHearingRange) Send(p.conn, message);
  }
}

void Audience::InView(int x, int y, const Message& message) {
  for (const Player& p : players_) {
    if (std::abs(p.x - x) <= kViewColumns && std::abs(p.y - y) <= kViewRows) Send(p.conn, message);
  }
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
