#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/accounts/accounts.h"
#include "server/accounts/log_on_throttle.h"
#include "server/accounts/password_worker.h"
#include "server/game/notice_boards.h"
#include "server/game/request_gates.h"
#include "server/options/server_options.h"
#include "server/service/service.h"
#include "server/world/world.h"
#include "server/world/world_map.h"

namespace vh::server {

// The version number the client sends in its greeting.
inline constexpr uint16_t kClientVersion = 10;

// The game behind the connections: the greeting and the version check, log-on and account
// creation against the database (password work on the worker), the worlds the players walk in,
// whispers and chat commands, and the state of every character kept in the database: what a
// player is told of its items, gold, experience, figures or spells is stored before the message
// leaves, where it stands every few seconds, and everything when it leaves and when the server
// stops. A server killed at any moment so loses at most the last seconds of walking.
class GameHost : public Service, private WorldSink {
 public:
  // Characters that moved (or changed in any way not yet stored) are stored this often.
  static constexpr uint32_t kSaveIntervalMs = 2000;
  // News of the others is written to a player at most this often (answers at once): the
  // client's own tick, which takes in what came once every 50 ms.
  static constexpr uint32_t kGatherMs = 50;

  GameHost(const ServerOptions& options, Outlet& out);
  ~GameHost() override;

  // Loads the maps, opens the database and starts the worker. False with a reason.
  bool Open(std::string& error);

  void Opened(uint32_t conn, const std::string& peer, int listener, uint32_t now) override;
  void Received(uint32_t conn, std::span<const uint8_t> message, uint32_t now) override;
  void Closed(uint32_t conn, uint32_t now) override;
  void Advance(uint32_t now) override;
  int32_t MillisToNext(uint32_t now) const override;
  int WakeFd() const override;
  void Stopping(uint32_t now) override;
  void Save(uint32_t now) override;
  // Stores the sheets of the players who were sent something since the last flush, where they
  // changed: the answers that tell of the change leave after it is stored.
  void Flushing(uint32_t now) override;
  uint32_t GatherMs() const override { return kGatherMs; }
  bool WantsLogOn() const override { return true; }
  bool MasksPasswords() const override { return true; }

  // Waits for the password worker and handles what it finished (tests).
  void SettlePasswords(uint32_t now);
  Accounts& Database() { return accounts_; }
  World& WorldAt(size_t index) { return *worlds_[index]; }
  // Stores every character in play now.
  void SaveAll();
  // Stores every character in play that differs from what was stored last.
  void SaveChanged();
  size_t WorldCount() const { return worlds_.size(); }

 private:
  struct Visitor {
    enum class Stage { kGreeting, kChecking, kPlaying };
    uint32_t conn = 0;
    int listener = 0;
    std::string peer;  // the address it comes from: for the throttle and the log
    Stage stage = Stage::kGreeting;
    std::string account;  // while checking or playing
    size_t world = 0;
    bool whispers = true;  // whispers reach the player
    bool chat = true;      // the others' open chat reaches the player
    std::string guild;
    uint32_t since = 0;  // when the player came in
    bool is_operator = false;
    // Chat, whispers and commands: bursts of 5, 2 a second.
    RateGate chat_gate{5, 2};
    // Every other request of the connection, by its kind.
    RequestGates gates;
    uint32_t next_post = 0;  // posts closer together than this are refused
    CharacterState stored;   // while playing: the character as the database has it
  };
  struct Pending {
    uint32_t conn;
    bool create;
    std::string id;
    PasswordWorker::Job job;
    std::string peer;
    uint32_t at = 0;  // a log-on slowed by failures is checked then
  };

  // WorldSink: the world's messages, filtered by the player's chat switch.
  void Deliver(uint32_t conn, std::span<const uint8_t> message) override;
  void DeliverNews(uint32_t conn, std::span<const uint8_t> message) override;
  // Whether the world's message goes to the player (its chat switch); notes what may tell of
  // its sheet.
  bool Passes(uint32_t conn, std::span<const uint8_t> message);

  void OnLogOn(Visitor& v, std::span<const uint8_t> message, bool create, uint32_t now);
  void OnPasswordDone(const PasswordWorker::Result& result, uint32_t now);
  void Enter(Visitor& v, const Account& account, uint32_t now);
  // Takes the player out of its world and frees the account, storing the character as it is
  // (or as keep says).
  void Release(Visitor& v, const CharacterState* keep = nullptr);
  CharacterState StateOf(const Visitor& v) const;
  bool AddWorld(const WorldDefinition& definition, std::string& error);
  // WorldSink: a player asks to go to the other world.
  void Portal(uint32_t conn) override;
  // Sends those who asked to the other world's address (message 66), the port staying.
  void ChangeServers();
  void SubmitPending();
  // Moves the slowed log-ons whose time has come to the worker's queue.
  void ReleaseHeld(uint32_t now);
  // The end of a checked log-on for the throttle; logs the failures that slow it.
  void Counted(const Pending& p, bool ok, uint32_t now);
  void Answer(uint32_t conn, uint8_t type);
  // Stores the characters of the players given (playing ones whose state differs from what
  // was stored, or every playing one with all).
  void Store(const std::vector<Visitor*>& whose, bool all);

  // Chat from a player: whispers and commands here, open chat in the world.
  void OnChat(Visitor& v, std::span<const uint8_t> message, uint32_t now);
  void Whisper(Visitor& from, const std::string& text);
  void Command(Visitor& v, const std::string& text, uint32_t now);
  // The notice boards: list a page, read an entry, post (board 0 for operators only).
  void OnBoard(Visitor& v, std::span<const uint8_t> message, uint32_t now);
  // The answer to key V: who is on line.
  void UsersOnLine(const Visitor& v);
  void Tell(const Visitor& v, std::string_view text);
  Visitor* PlayerNamed(const std::string& name);

  const ServerOptions& options_;
  Outlet& out_;
  Accounts accounts_;
  NoticeBoards boards_;
  std::unique_ptr<PasswordWorker> worker_;
  std::vector<std::unique_ptr<WorldMap>> maps_;
  std::vector<std::unique_ptr<World>> worlds_;
  std::map<uint32_t, Visitor> visitors_;
  std::map<std::string, uint32_t> online_;  // account -> connection, while playing
  std::map<uint64_t, Pending> checking_;    // by ticket, while the worker has it
  std::deque<Pending> waiting_;             // for room in the worker's queue
  std::vector<Pending> held_;               // log-ons slowed by failed ones
  LogOnThrottle throttle_;
  std::vector<uint32_t> portals_;  // asked for the other world
  uint64_t next_ticket_ = 1;
  uint32_t next_save_ = 0;
  // Connections the worlds sent something since the last flush that may tell of their sheets.
  std::vector<uint32_t> told_;
};

// The game service for the event loop, opened; nullptr with a reason on failure.
std::unique_ptr<Service> MakeGameService(const ServerOptions& options, Outlet& out,
                                         std::string& error);

}  // namespace vh::server
