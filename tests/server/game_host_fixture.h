#pragma once
// The game host without sockets, for tests: an outlet that collects what it sends, and a
// fixture that makes hosts on the town and speaks to them as clients do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/work_file.h"
#include "protocol/outbound.h"
#include "server/game/game_host.h"
#include "server/world/world_messages.h"
#include "world_data.h"

namespace vh::server {

// Collects what the host sends, by connection.
class FakeOutlet : public Outlet {
 public:
  void Send(uint32_t conn, std::span<const uint8_t> message) override {
    sent[conn].emplace_back(message.begin(), message.end());
  }
  void SendRaw(uint32_t, std::span<const uint8_t>) override {}
  void Close(uint32_t conn) override { closed.insert(conn); }
  void LoggedOn(uint32_t conn) override { logged_on.insert(conn); }

  std::vector<Message> Take(uint32_t conn) { return std::exchange(sent[conn], {}); }

  std::map<uint32_t, std::vector<Message>> sent;
  std::set<uint32_t> closed;
  std::set<uint32_t> logged_on;
};

inline Message Bytes(const OutMessage& m) {
  return Message(m.bytes().begin(), m.bytes().end());
}

inline std::vector<Message> OfType(const std::vector<Message>& all, uint8_t type) {
  std::vector<Message> out;
  for (const Message& m : all) {
    if (!m.empty() && m[0] == type) out.push_back(m);
  }
  return out;
}

using vh::testing::WorkFile;

class GameHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    data_dir_ = new std::string(WorldDataDir(error));
    ASSERT_FALSE(data_dir_->empty()) << error;
  }
  static void TearDownTestSuite() {
    delete data_dir_;
    data_dir_ = nullptr;
  }

  // A host on the town, with the weakest hashes; db ":memory:" unless given.
  std::unique_ptr<GameHost> MakeHost(const std::string& db = ":memory:", bool open = false) {
    options_.world_dir = *data_dir_;
    options_.db_file = db;
    options_.open = open;
    options_.hash_cost = HashCost::kMinimum;
    auto host = std::make_unique<GameHost>(options_, out_);
    std::string error;
    EXPECT_TRUE(host->Open(error)) << error;
    return host;
  }
  // A request from a connection, with the worker's answers settled; half a second after the
  // one before, as a player clicks (every kind of request is rate-gated).
  void Ask(GameHost& host, uint32_t conn, const Message& message, int listener = 0) {
    now_ += 500;
    if (opened_.insert(conn).second) host.Opened(conn, "127.0.0.1", listener, now_);
    host.Received(conn, message, now_);
    host.SettlePasswords(now_);
  }
  // The same request count times at one instant, as a hostile client sends it.
  void Flood(GameHost& host, uint32_t conn, const Message& message, int count) {
    for (int i = 0; i < count; ++i) host.Received(conn, message, now_);
  }
  // The log-on answer (the first message) to one request.
  int AnswerTo(GameHost& host, uint32_t conn, const OutMessage& request) {
    Ask(host, conn, Bytes(request));
    const std::vector<Message> sent = out_.Take(conn);
    return sent.empty() ? -1 : sent[0][0];
  }
  void Create(GameHost& host, const std::string& id, const std::string& password) {
    ASSERT_EQ(AnswerTo(host, 900, outbound::CreateAccount(id, password)), Code(InType::kIdCreated))
        << id;
  }
  // Logs on; returns the messages of the entry.
  std::vector<Message> LogOn(GameHost& host, uint32_t conn, const std::string& id,
                             const std::string& password) {
    Ask(host, conn, Bytes(outbound::LogOn(id, password)));
    return out_.Take(conn);
  }
  uint32_t PlayerIdOf(GameHost& host, uint32_t conn) {
    const Player* p = host.WorldAt(0).FindPlayer(conn);
    return p == nullptr ? 0 : p->id;
  }

  static inline std::string* data_dir_ = nullptr;
  ServerOptions options_;
  FakeOutlet out_;
  std::set<uint32_t> opened_;
  uint32_t now_ = 0;
};

}  // namespace vh::server
