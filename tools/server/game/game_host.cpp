#include "server/game/game_host.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"
#include "protocol/inbound_messages.h"
#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/log/server_log.h"

namespace vh::server {

namespace {

// Whether a message may tell the player of its figures, items, gold or spells: all but what
// shows objects on the map coming, going and acting, which is most of what a player is sent.
bool MayTellOfSheet(uint8_t type) {
  switch (static_cast<InType>(type)) {
    case InType::kPlace:
    case InType::kAddObject:
    case InType::kRemoveObject:
    case InType::kStep:
    case InType::kSpeech:
    case InType::kStrike:
    case InType::kTurn:
    case InType::kHitFlash:
    case InType::kOneShotEffect:
    case InType::kCast:
    case InType::kMovingSpell:
    case InType::kAddNpc:
    case InType::kAnimation:
    case InType::kAddMonster:
      return false;
    default:
      return true;
  }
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
  for (Pending& p : held_) Wipe(p.job.password);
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
  worker_ = std::make_unique<PasswordWorker>(
      options_.hash_cost, options_.hash_threads > 0 ? static_cast<unsigned>(options_.hash_threads)
                                                    : PasswordWorker::ThreadsForMachine());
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

bool GameHost::Passes(uint32_t conn, std::span<const uint8_t> message) {
  // With the chat switched off, other players' speech does not reach the player.
  if (!message.empty() && message[0] == Code(InType::kSpeech)) {
    const auto it = visitors_.find(conn);
    if (it != visitors_.end() && !it->second.chat) {
      const uint32_t speaker = Decode<SpeechMessage>(message).Id;
      const World& world = *worlds_[it->second.world];
      for (const Player& p : world.Players()) {
        if (p.id == speaker && p.conn != conn) return false;
      }
    }
  }
  if (!message.empty() && MayTellOfSheet(message[0])) told_.push_back(conn);
  return true;
}

void GameHost::Deliver(uint32_t conn, std::span<const uint8_t> message) {
  if (Passes(conn, message)) out_.Send(conn, message);
}

void GameHost::DeliverNews(uint32_t conn, std::span<const uint8_t> message) {
  if (Passes(conn, message)) out_.SendNews(conn, message);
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
  if (!v.gates.Pass(type, now)) return;
  const uint32_t world_now = now * static_cast<uint32_t>(options_.time_scale);
  switch (type) {
    case Code(OutType::kClientVersion):
      if (Decode<IndexRequest>(message).Index != kClientVersion) {
        Answer(conn, Code(InType::kVersionRejected));
        out_.Close(conn);
      }
      return;
    case Code(OutType::kMachineNumber):  // the machine number: nothing is done with it
      return;
    case Code(OutType::kAddressAnswer): {
      // A client that names another address than the one it reached is told so in the log:
      // its server change went astray (a name that resolves elsewhere, say).
      const std::string address = Decode<TextRequest>(message).Text;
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
  v.stored = character;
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
  ReleaseHeld(now);
  const uint32_t world_now = now * static_cast<uint32_t>(options_.time_scale);
  for (auto& world : worlds_) world->Advance(world_now);
  ChangeServers();
  if (Due(now, next_save_)) {
    SaveChanged();
    next_save_ = now + kSaveIntervalMs;
  }
}

int32_t GameHost::MillisToNext(uint32_t now) const {
  int32_t best = std::max<int32_t>(Elapsed(next_save_, now), 0);
  for (const Pending& p : held_) best = std::min(best, std::max<int32_t>(Elapsed(p.at, now), 0));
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
