#pragma once
// One world on the demo town with one player in it, driven by a fake clock, for the world's
// tests.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/ascii_case.h"
#include "frame_client.h"
#include "platform/data_folder.h"
#include "server/world/world.h"
#include "server/world/world_map.h"
#include "server/world/world_messages.h"
#include "server/world/world_population.h"
#include "world_data.h"

namespace vh::server {

inline constexpr uint32_t kTickMs = 50;
inline constexpr uint32_t kConn = 7;

// One world with one player in it, seen from that player's connection.
class SoloWorld : public WorldSink {
 public:
  SoloWorld(const WorldMap& map, uint32_t seed) : world_(TownWorld(), map, seed, *this, 0) {}
  void Deliver(uint32_t conn, std::span<const uint8_t> message) override {
    if (conn == kConn) outbox_.emplace_back(message.begin(), message.end());
  }
  void Join(const std::string& name, uint32_t now) {
    CharacterState state;
    state.name = name;
    world_.Join(kConn, state, now);
  }
  void Receive(const Message& message, uint32_t now) { world_.Receive(kConn, message, now); }
  void Advance(uint32_t now) { world_.Advance(now); }
  int32_t MillisToNext(uint32_t now) const { return world_.MillisToNext(now); }
  std::vector<Message> TakeOutbox() { return std::exchange(outbox_, {}); }
  const server::Player& Player() const { return *world_.FindPlayer(kConn); }
  const std::vector<Inhabitant>& Inhabitants() const { return world_.Inhabitants(); }

 private:
  World world_;
  std::vector<Message> outbox_;
};

inline Message WithId(uint8_t type, uint16_t slot, uint32_t id, uint16_t x, uint16_t y) {
  Message m = Request(type, {slot});
  for (int i = 0; i < 4; ++i) m.push_back(static_cast<uint8_t>(id >> (8 * i)));
  m.push_back(static_cast<uint8_t>(x));
  m.push_back(static_cast<uint8_t>(x >> 8));
  m.push_back(static_cast<uint8_t>(y));
  m.push_back(static_cast<uint8_t>(y >> 8));
  return m;
}

inline std::vector<Message> OfType(const std::vector<Message>& all, uint8_t type) {
  std::vector<Message> out;
  for (const Message& m : all) {
    if (!m.empty() && m[0] == type) out.push_back(m);
  }
  return out;
}

inline bool Contains(const Message& m, const std::string& text) {
  return std::search(m.begin(), m.end(), text.begin(), text.end()) != m.end();
}

class WorldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    data_dir_ = new std::string(WorldDataDir(error));
    ASSERT_FALSE(data_dir_->empty()) << error;
    map_ = new WorldMap;
    ASSERT_TRUE(map_->Load(*data_dir_, "Town.map", error)) << error;
  }
  static void TearDownTestSuite() {
    delete map_;
    delete data_dir_;
    map_ = nullptr;
    data_dir_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(map_, nullptr); }

  // Logs on at time 0 and returns what the world sent for it.
  std::vector<Message> Enter(SoloWorld& world) {
    world.Join("hero", now_);
    return world.TakeOutbox();
  }
  // Runs the world's timers every tick for ms milliseconds; returns everything it sent.
  std::vector<Message> Run(SoloWorld& world, uint32_t ms) {
    std::vector<Message> all;
    for (uint32_t end = now_ + ms; now_ != end; now_ += kTickMs) {
      world.Advance(now_);
      for (Message& m : world.TakeOutbox()) all.push_back(std::move(m));
    }
    return all;
  }
  const Inhabitant& Named(const SoloWorld& world, const std::string& name) {
    for (const Inhabitant& who : world.Inhabitants()) {
      if (who.name == name) return who;
    }
    ADD_FAILURE() << "no " << name;
    return world.Inhabitants().front();
  }
  // Walks the player along the directions at the client's fastest pace.
  void Walk(SoloWorld& world, std::initializer_list<uint16_t> dirs) {
    for (uint16_t d : dirs) {
      now_ += kStepIntervalMs;
      const Player& p = world.Player();
      world.Receive(Request(21, {d, p.x, p.y}), now_);
      ASSERT_TRUE(OfType(world.TakeOutbox(), Code(InType::kPlace)).empty()) << "step " << d;
    }
  }

  static inline std::string* data_dir_ = nullptr;
  static inline WorldMap* map_ = nullptr;
  uint32_t now_ = 0;
};

}  // namespace vh::server
