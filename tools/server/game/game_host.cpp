#include "server/game/game_host.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/clock.h"
#include "server/log/server_log.h"

namespace vh::server {

namespace {

constexpr size_t kIdOffset = 1;
constexpr size_t kPasswordOffset = 33;
constexpr size_t kFieldWidth = 32;
// The create rules, in bytes (the client's fields take at most 10 characters).
constexpr size_t kMinIdBytes = 2, kMaxIdBytes = 10;
constexpr size_t kMinPasswordBytes = 4, kMaxPasswordBytes = 31;

// A zero-terminated text in a 32-byte field; false when the field holds no terminator.
bool ReadTerminated(std::span<const uint8_t> message, size_t offset, std::string& text) {
  text.clear();
  for (size_t i = 0; i < kFieldWidth; ++i) {
    const uint8_t c = ReadU8(message, offset + i);
    if (c == 0) return true;
    text += static_cast<char>(c);
  }
  Wipe(text);
  return false;
}

// The create rules, checked again here whatever the client checked: no comma, no blank and no
// control byte in the ID, the lengths, and no comma in the password.
bool FitsCreateRules(const std::string& id, const std::string& password) {
  if (id.size() < kMinIdBytes || id.size() > kMaxIdBytes) return false;
  for (char c : id) {
    const auto b = static_cast<uint8_t>(c);
    if (c == ',' || c == ' ' || b < 0x20 || b == 0x7F) return false;
  }
  if (password.size() < kMinPasswordBytes || password.size() > kMaxPasswordBytes) return false;
  return password.find(',') == std::string::npos;
}

// The address the game tells clients for a listener: the first of its entry.
std::string Advertised(const std::string& entry) {
  return entry.substr(0, entry.find(','));
}

}  // namespace

GameHost::GameHost(const ServerOptions& options, Outlet& out) : options_(options), out_(out) {}

GameHost::~GameHost() {
  for (auto& [ticket, p] : checking_) Wipe(p.job.password);
  for (Pending& p : waiting_) Wipe(p.job.password);
}

bool GameHost::AddWorld(const WorldDefinition& definition, std::string& error) {
  auto map = std::make_unique<WorldMap>();
  if (!map->Load(options_.world_dir, std::string(definition.map_file), error,
                 std::string(definition.libraries))) {
    return false;
  }
  if (!CheckWorld(definition, *map, error)) {
    error = std::string(definition.map_title) + " does not fit its map: " + error;
    return false;
  }
  worlds_.push_back(std::make_unique<World>(definition, *map,
                                            options_.seed + static_cast<uint32_t>(worlds_.size()),
                                            static_cast<WorldSink&>(*this), 0));
  maps_.push_back(std::move(map));
  return true;
}

bool GameHost::Open(std::string& error) {
  if (!AddWorld(TownWorld(), error)) return false;
  // The second listening address serves the second world.
  if (options_.hosts.size() >= 2 && !AddWorld(FieldWorld(), error)) return false;
  if (!accounts_.Open(options_.db_file, error, options_.db_create_below)) return false;
  if (!boards_.Open(accounts_.Handle(), error)) return false;
  worker_ = std::make_unique<PasswordWorker>(options_.hash_cost);
  if (!worker_->Ready()) {
    error = "the password library cannot start";
    return false;
  }
  next_save_ = kSaveIntervalMs;
  return true;
}

int GameHost::WakeFd() const {
  return worker_ != nullptr ? worker_->WakeFd() : -1;
}

void GameHost::Answer(uint32_t conn, uint8_t type) {
  const uint8_t message[3] = {type, 0, 0};
  out_.Send(conn, message);
}

void GameHost::Tell(const Visitor& v, std::string_view text) {
  if (v.stage == Visitor::Stage::kPlaying) worlds_[v.world]->Tell(v.conn, text);
}

void GameHost::Deliver(uint32_t conn, std::span<const uint8_t> message) {
  // With the chat switched off, other players' speech does not reach the player.
  if (!message.empty() && message[0] == Code(InType::kSpeech)) {
    const auto it = visitors_.find(conn);
    if (it != visitors_.end() && !it->second.chat) {
      const uint32_t speaker = ReadU32(message, 1);
      const World& world = *worlds_[it->second.world];
      for (const Player& p : world.Players()) {
        if (p.id == speaker && p.conn != conn) return;
      }
    }
  }
  out_.Send(conn, message);
}

void GameHost::Opened(uint32_t conn, const std::string& peer, int listener, uint32_t) {
  Visitor v;
  v.conn = conn;
  v.listener = listener;
  v.peer = peer;
  visitors_[conn] = v;
}

void GameHost::Received(uint32_t conn, std::span<const uint8_t> message, uint32_t now) {
  const auto it = visitors_.find(conn);
  if (it == visitors_.end() || message.empty()) return;
  Visitor& v = it->second;
  const uint8_t type = message[0];
  const uint32_t world_now = now * static_cast<uint32_t>(options_.time_scale);
  switch (type) {
    case Code(OutType::kClientVersion):
      if (ReadU16(message, 1) != kClientVersion) {
        Answer(conn, Code(InType::kVersionRejected));
        out_.Close(conn);
      }
      return;
    case Code(OutType::kMachineNumber):  // the machine number: nothing is done with it
      return;
    case Code(OutType::kAddressAnswer): {
      // A client that names another address than the one it reached is told so in the log:
      // its server change went astray (a name that resolves elsewhere, say).
      const std::string address = ReadWord(message, 1);
      const std::string expected = Advertised(options_.hosts[static_cast<size_t>(
          std::clamp(v.listener, 0, static_cast<int>(options_.hosts.size()) - 1))]);
      if (address != expected) {
        Log(LogLevel::kWarning,
            v.peer + ": a client reached " + expected + " as " + Quoted(address));
      }
      return;
    }
    case Code(OutType::kNetStateProbe):
      out_.Send(conn, ProbeAnswer());
      return;
    case Code(OutType::kLogOn):
    case Code(OutType::kCreateAccount):
      if (v.stage == Visitor::Stage::kGreeting) {
        OnLogOn(v, message, type == Code(OutType::kCreateAccount), now);
      }
      return;
    case Code(OutType::kLeave):
      Release(v);
      out_.Close(conn);
      return;
    default:
      break;
  }
  if (v.stage != Visitor::Stage::kPlaying) return;
  if (type == Code(OutType::kChat)) {
    OnChat(v, message, world_now);
    ChangeServers();
    return;
  }
  if (type == Code(OutType::kKeyV)) {
    UsersOnLine(v);
    return;
  }
  if (type == Code(OutType::kKeyC)) {
    Tell(v, v.guild.empty() ? "You belong to no guild. @SETGUILD and a name joins one."
                            : "Your guild: " + v.guild + ".");
    return;
  }
  switch (static_cast<OutType>(type)) {
    case OutType::kNoticeListPage:
    case OutType::kNoticeRead:
    case OutType::kNoticePost:
    case OutType::kSysopListPage:
    case OutType::kSysopRead:
    case OutType::kSysopPost:
      OnBoard(v, message, now);
      return;
    default:
      break;
  }
  worlds_[v.world]->Receive(conn, message, world_now);
  ChangeServers();
}

void GameHost::OnLogOn(Visitor& v, std::span<const uint8_t> message, bool create, uint32_t now) {
  std::string id, password;
  const bool id_ok = ReadTerminated(message, kIdOffset, id);
  const bool password_ok = ReadTerminated(message, kPasswordOffset, password);
  if (create) {
    if (!id_ok || !password_ok || !FitsCreateRules(id, password)) {
      Wipe(password);
      Answer(v.conn, Code(InType::kLogOnAnswer0));
      return;
    }
    Account existing;
    const Accounts::Result found = accounts_.Find(id, existing);
    if (found != Accounts::Result::kMissing) {
      Wipe(password);
      Answer(v.conn, found == Accounts::Result::kDone ? Code(InType::kIdExists)
                                                      : Code(InType::kLogOnAnswer0));
      return;
    }
    if (options_.open) {
      // An open server keeps no password: the account exists to keep the character.
      Wipe(password);
      const Accounts::Result made = accounts_.Create(id, "");
      if (made == Accounts::Result::kDone) {
        Log(LogLevel::kInfo, v.peer + ": account " + Quoted(id) + " created");
      }
      Answer(v.conn, made == Accounts::Result::kDone     ? Code(InType::kIdCreated)
                     : made == Accounts::Result::kExists ? Code(InType::kIdExists)
                                                         : Code(InType::kLogOnAnswer0));
      return;
    }
    Pending p{v.conn, true, id, {}};
    p.job.kind = PasswordWorker::Job::Kind::kHash;
    p.job.password = std::move(password);
    Wipe(password);
    v.stage = Visitor::Stage::kChecking;
    waiting_.push_back(std::move(p));
    SubmitPending();
    return;
  }
  if (!id_ok) {
    Wipe(password);
    Answer(v.conn, Code(InType::kNoSuchId));
    return;
  }
  Account account;
  Accounts::Result found = accounts_.Find(id, account);
  if (found == Accounts::Result::kMissing && options_.open) {
    accounts_.Create(id, "");
    found = accounts_.Find(id, account);
  }
  if (found != Accounts::Result::kDone) {
    Wipe(password);
    if (found == Accounts::Result::kFailed) {
      Log(LogLevel::kError, "database: " + accounts_.LastError());
    }
    Answer(v.conn, found == Accounts::Result::kMissing ? Code(InType::kNoSuchId)
                                                       : Code(InType::kLogOnAnswer0));
    return;
  }
  if (options_.open || !password_ok) {
    const bool ok = options_.open;
    Wipe(password);
    if (!ok) {
      Log(LogLevel::kNotice, v.peer + ": wrong password for " + Quoted(id));
      Answer(v.conn, Code(InType::kWrongPassword));
      return;
    }
    if (online_.count(id) != 0) {
      Answer(v.conn, Code(InType::kAlreadyOnLine));
      return;
    }
    Enter(v, account, now);
    return;
  }
  Pending p{v.conn, false, id, {}};
  p.job.kind = PasswordWorker::Job::Kind::kVerify;
  p.job.password = std::move(password);
  Wipe(password);
  p.job.hash = account.hash;
  v.stage = Visitor::Stage::kChecking;
  waiting_.push_back(std::move(p));
  SubmitPending();
}

void GameHost::SubmitPending() {
  while (!waiting_.empty()) {
    Pending& p = waiting_.front();
    if (visitors_.count(p.conn) == 0) {
      Wipe(p.job.password);
      waiting_.pop_front();
      continue;
    }
    const uint64_t ticket = next_ticket_;
    p.job.ticket = ticket;
    // When the worker is full the request waits here (one per connection at most).
    if (!worker_->Submit(p.job)) return;
    ++next_ticket_;
    Pending done = std::move(p);
    waiting_.pop_front();
    checking_.emplace(ticket, std::move(done));
  }
}

void GameHost::OnPasswordDone(const PasswordWorker::Result& result, uint32_t now) {
  const auto it = checking_.find(result.ticket);
  if (it == checking_.end()) return;
  Pending p = std::move(it->second);
  checking_.erase(it);
  const auto vit = visitors_.find(p.conn);
  if (vit == visitors_.end()) return;  // gone meanwhile
  Visitor& v = vit->second;
  v.stage = Visitor::Stage::kGreeting;
  if (p.create) {
    if (!result.ok) {
      Answer(v.conn, Code(InType::kLogOnAnswer0));
      return;
    }
    const Accounts::Result made = accounts_.Create(p.id, result.hash);
    if (made == Accounts::Result::kDone) {
      Log(LogLevel::kInfo, v.peer + ": account " + Quoted(p.id) + " created");
    }
    Answer(v.conn, made == Accounts::Result::kDone     ? Code(InType::kIdCreated)
                   : made == Accounts::Result::kExists ? Code(InType::kIdExists)
                                                       : Code(InType::kLogOnAnswer0));
    return;
  }
  if (!result.ok) {
    Log(LogLevel::kNotice, v.peer + ": wrong password for " + Quoted(p.id));
    Answer(v.conn, Code(InType::kWrongPassword));
    return;
  }
  // Only now, with the right password, may the caller learn that the account is in play.
  if (online_.count(p.id) != 0) {
    Answer(v.conn, Code(InType::kAlreadyOnLine));
    return;
  }
  Account account;
  if (accounts_.Find(p.id, account) != Accounts::Result::kDone) {
    Answer(v.conn, Code(InType::kNoSuchId));
    return;
  }
  Enter(v, account, now);
}

void GameHost::Enter(Visitor& v, const Account& account, uint32_t now) {
  v.stage = Visitor::Stage::kPlaying;
  v.account = account.id;
  v.guild = account.guild;
  v.is_operator = account.is_operator ||
                  std::find(options_.operators.begin(), options_.operators.end(), account.id) !=
                      options_.operators.end();
  v.world = std::min<size_t>(static_cast<size_t>(std::max(v.listener, 0)), worlds_.size() - 1);
  v.since = now;
  online_[account.id] = v.conn;
  Log(LogLevel::kInfo, v.peer + ": " + Quoted(account.id) + " logged on");
  out_.LoggedOn(v.conn);
  Answer(v.conn, Code(InType::kLogOnAccepted));
  World& world = *worlds_[v.world];
  CharacterState character = account.character;
  // A character kept in the other world starts on this one's start cell.
  if (character.world != v.world) character.placed = false;
  world.Join(v.conn, character, now * static_cast<uint32_t>(options_.time_scale));
  // Which address did the client come to? Its answer (254) is checked against the listener.
  out_.Send(v.conn, Message{Code(InType::kAddressQuery), 0, 0});
}

CharacterState GameHost::StateOf(const Visitor& v) const {
  CharacterState state = worlds_[v.world]->StateOf(v.conn);
  state.world = static_cast<uint8_t>(v.world);
  return state;
}

void GameHost::Release(Visitor& v, const CharacterState* keep) {
  if (v.stage != Visitor::Stage::kPlaying) return;
  World& world = *worlds_[v.world];
  const CharacterState state = keep != nullptr ? *keep : StateOf(v);
  if (accounts_.SaveCharacters({{v.account, state}}) != Accounts::Result::kDone) {
    Log(LogLevel::kError, "cannot store " + Quoted(v.account) + ": " + accounts_.LastError());
  }
  if (keep == nullptr) Log(LogLevel::kInfo, v.peer + ": " + Quoted(v.account) + " logged off");
  world.Leave(v.conn);
  online_.erase(v.account);
  v.stage = Visitor::Stage::kGreeting;
  v.account.clear();
}

void GameHost::Closed(uint32_t conn, uint32_t) {
  const auto it = visitors_.find(conn);
  if (it == visitors_.end()) return;
  Release(it->second);
  visitors_.erase(it);
}

void GameHost::SaveAll() {
  std::vector<std::pair<std::string, CharacterState>> states;
  for (const auto& [conn, v] : visitors_) {
    if (v.stage == Visitor::Stage::kPlaying) {
      states.emplace_back(v.account, StateOf(v));
    }
  }
  if (accounts_.SaveCharacters(states) != Accounts::Result::kDone) {
    Log(LogLevel::kError, "cannot store the characters: " + accounts_.LastError());
  } else if (!states.empty()) {
    Log(LogLevel::kInfo, "saved " + std::to_string(states.size()) +
                             (states.size() == 1 ? " character" : " characters"));
  }
}

void GameHost::Portal(uint32_t conn) {
  // Handled once the world is done with the request that led here.
  portals_.push_back(conn);
}

void GameHost::ChangeServers() {
  for (const uint32_t conn : std::exchange(portals_, {})) {
    const auto it = visitors_.find(conn);
    if (it == visitors_.end() || it->second.stage != Visitor::Stage::kPlaying) continue;
    Visitor& v = it->second;
    if (worlds_.size() < 2) {
      Tell(v, "The road to the winter field is closed on this server.");
      continue;
    }
    // The character is kept for the other world and the account released at once, so that
    // the silent log-on there finds it free however late this connection closes.
    const size_t target = v.world == 0 ? 1 : 0;
    CharacterState state = StateOf(v);
    state.world = static_cast<uint8_t>(target);
    state.placed = false;
    const std::string address = Advertised(options_.hosts[target]);
    out_.Send(conn, TextAt1(InType::kServerChange, address));
    Log(LogLevel::kInfo,
        v.peer + ": " + Quoted(v.account) + " sent to " + address + " (server change)");
    Release(v, &state);
    out_.Close(conn);
  }
}

void GameHost::SettlePasswords(uint32_t now) {
  while (!checking_.empty() || !waiting_.empty()) {
    worker_->WaitIdle();
    for (const PasswordWorker::Result& r : worker_->TakeResults()) OnPasswordDone(r, now);
    SubmitPending();
  }
}

void GameHost::Advance(uint32_t now) {
  for (const PasswordWorker::Result& r : worker_->TakeResults()) OnPasswordDone(r, now);
  SubmitPending();
  const uint32_t world_now = now * static_cast<uint32_t>(options_.time_scale);
  for (auto& world : worlds_) world->Advance(world_now);
  ChangeServers();
  if (Due(now, next_save_)) {
    SaveAll();
    next_save_ = now + kSaveIntervalMs;
  }
}

int32_t GameHost::MillisToNext(uint32_t now) const {
  int32_t best = std::max<int32_t>(Elapsed(next_save_, now), 0);
  const uint32_t scale = static_cast<uint32_t>(options_.time_scale);
  const uint32_t world_now = now * scale;
  for (const auto& world : worlds_) {
    const int32_t ms = world->MillisToNext(world_now);
    if (ms >= 0)
      best = std::min(best, static_cast<int32_t>((static_cast<uint32_t>(ms) + scale - 1) / scale));
  }
  return best;
}

void GameHost::Stopping(uint32_t) {
  SaveAll();
}

void GameHost::Save(uint32_t) {
  SaveAll();
}

std::unique_ptr<Service> MakeGameService(const ServerOptions& options, Outlet& out,
                                         std::string& error) {
  auto host = std::make_unique<GameHost>(options, out);
  if (!host->Open(error)) return nullptr;
  return host;
}

}  // namespace vh::server
