#pragma once
#include <array>
#include <cstdint>

#include "server/world/rate_gate.h"

namespace vh::server {

// One rate gate per kind of request of one connection, so that no request, however cheap,
// can be sent without bound: talking to NPCs, the items and the sheet, the boards, probes,
// address answers and the keys and switches. Chat has its own gate (it tells the player);
// steps, turns, strikes and casts are gated by the world, at the pace the client plays.
class RequestGates {
 public:
  // Whether a request of this type may be handled now.
  bool Pass(uint8_t type, uint32_t now);

 private:
  enum Kind { kTalk, kItems, kBoards, kProbe, kAddress, kKeys, kKindCount, kUngated };
  static Kind KindOf(uint8_t type);

  std::array<RateGate, kKindCount> gates_ = {
      RateGate::Every(3, 500),    // talk: a click on an NPC
      RateGate::Every(8, 250),    // items, spells, attributes and menu choices
      RateGate::Every(4, 500),    // boards: pages, entries, posts
      RateGate::Every(3, 1000),   // probes: the client sends one every 5 s
      RateGate::Every(2, 10000),  // address answers: asked for once after log-on
      RateGate::Every(5, 500),    // keys, the button panel and the sound switch
  };
};

}  // namespace vh::server
