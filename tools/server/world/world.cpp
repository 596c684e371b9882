#include "server/world/world.h"

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "server/world/world_map.h"

namespace vh::server {

namespace {

constexpr uint16_t kNoticeColour = ColourWord(20, 28, 31);

}  // namespace

int Distance(int x1, int y1, int x2, int y2) {
  return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

bool Due(uint32_t now, uint32_t at) {
  return Elapsed(now, at) >= 0;
}

World::World(const WorldDefinition& world, const WorldMap& map, uint32_t seed, WorldSink& sink,
             uint32_t now)
    : world_(world),
      map_(map),
      sink_(sink),
      random_(seed),
      crier_lines_(SplitLines(world.crier_lines)) {
  Populate(now);
  darkness_ = DarknessAt(now);
  next_ambient_ = now;
  next_chat_ = random_.After(now, 8000, 14000);
  next_missile_ = random_.After(now, 4000, 7000);
}

const Inhabitant* World::Find(uint32_t id) const {
  for (const Inhabitant& who : inhabitants_) {
    if (who.id == id) return &who;
  }
  return nullptr;
}

Inhabitant* World::FindMutable(uint32_t id) {
  return const_cast<Inhabitant*>(static_cast<const World*>(this)->Find(id));
}

const Player* World::FindPlayer(uint32_t conn) const {
  for (const Player& p : players_) {
    if (p.conn == conn) return &p;
  }
  return nullptr;
}

Player* World::FindPlayerMutable(uint32_t conn) {
  return const_cast<Player*>(static_cast<const World*>(this)->FindPlayer(conn));
}

Player* World::PlayerAt(int x, int y) {
  for (Player& p : players_) {
    if (p.x == x && p.y == y) return &p;
  }
  return nullptr;
}

Inhabitant* World::BlockerAt(int x, int y) {
  for (Inhabitant& who : inhabitants_) {
    if (Blocks(who.role) && who.present && who.x == x && who.y == y) return &who;
  }
  return nullptr;
}

bool World::Occupied(int x, int y, uint32_t except) const {
  for (const Player& p : players_) {
    if (p.id != except && p.x == x && p.y == y) return true;
  }
  for (const Inhabitant& who : inhabitants_) {
    if (who.id != except && Blocks(who.role) && who.present && who.x == x && who.y == y) {
      return true;
    }
  }
  return false;
}

bool World::WalkerMayEnter(const Inhabitant& who, int x, int y) const {
  return map_.IsWalkable(x, y) && Distance(x, y, who.home_x, who.home_y) <= who.range &&
         !Occupied(x, y, who.id);
}

void World::Broadcast(const Message& message, uint32_t except) {
  for (const Player& p : players_) {
    if (p.conn != except) Send(p.conn, message);
  }
}

void World::Near(int x, int y, const Message& message) {
  for (const Player& p : players_) {
    if (Distance(x, y, p.x, p.y) <= kHearingRange) Send(p.conn, message);
  }
}

void World::Tell(uint32_t conn, std::string_view text) {
  Send(conn, ChatLine(text, kNoticeColour, 0));
}

void World::Later(uint32_t now, uint32_t delay, uint32_t conn, Message message) {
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

void World::Introduce(uint32_t conn, const Player& player) {
  Send(conn, AddObject(player.id, player.dir, player.x, player.y, player.look, VisualState{},
                       player.name));
}

void World::Join(uint32_t conn, const CharacterState& state, uint32_t now) {
  Leave(conn);
  Player player;
  player.conn = conn;
  player.id = next_player_id_++;
  player.name = state.name;
  player.body = state.body;
  player.x = world_.start_x;
  player.y = world_.start_y;
  player.dir = world_.start_dir;
  if (state.placed && state.dir <= 7 && map_.IsWalkable(state.x, state.y) &&
      !Occupied(state.x, state.y, 0)) {
    player.x = state.x;
    player.y = state.y;
    player.dir = state.dir;
  } else if (Occupied(player.x, player.y, 0)) {
    // Somebody stands on the start cell: the nearest free cell around it.
    for (int r = 1; r < 8 && Occupied(player.x, player.y, 0); ++r) {
      for (int d = 0; d < 8; ++d) {
        const int nx = world_.start_x + kStepX[d] * r;
        const int ny = world_.start_y + kStepY[d] * r;
        if (map_.IsWalkable(nx, ny) && !Occupied(nx, ny, 0)) {
          player.x = static_cast<uint16_t>(nx);
          player.y = static_cast<uint16_t>(ny);
          break;
        }
      }
    }
  }
  player.sheet = state.has_sheet ? state.sheet : NewSheet();
  player.next_rest = now;
  player.look = LookOf(player);

  player.music = MusicAt(player.x, player.y);
  Send(conn, SendInterval(kSendIntervalMs));
  Send(conn, TextAt1(InType::kLibraryChange, world_.libraries));
  Send(conn, EnterMap(DarknessAt(now), player.id, player.dir, player.x, player.y, player.look,
                      VisualState{}, SightAt(now),
                      std::string(world_.map_file) + "," + std::string(world_.map_title)));
  Send(conn, Music(player.music));
  for (const Inhabitant& who : inhabitants_) Introduce(conn, who);
  for (const Player& other : players_) Introduce(conn, other);
  for (const GroundItem& g : ground_) {
    const ItemKind* kind = FindItemKind(g.item.kind);
    Appearance look{};
    look[0] = kKindItem;
    look[9] = static_cast<uint8_t>(kind->icon);
    Send(conn, AddObject(g.id, 0, g.x, g.y, look, VisualState{},
                         std::string(kind->name) + " : " + std::string(kind->text)));
  }
  Tell(conn, "Welcome to Varnholt, " + player.name +
                 ". Arrows walk, Space strikes, 1-4 choose a spell, the right button casts.");
  players_.push_back(player);
  for (const Player& other : players_) {
    if (other.conn != conn) Introduce(other.conn, player);
  }
  SendSheet(players_.back());
}

void World::Leave(uint32_t conn) {
  const auto it = std::find_if(players_.begin(), players_.end(),
                               [&](const Player& p) { return p.conn == conn; });
  if (it == players_.end()) return;
  const uint32_t id = it->id;
  players_.erase(it);
  std::erase_if(delayed_, [&](const Delayed& d) { return d.conn == conn; });
  std::erase_if(hits_, [&](const PendingHit& h) { return h.conn == conn; });
  for (Inhabitant& who : inhabitants_) {
    if (who.foe == conn) who.foe = 0;
  }
  Broadcast(RemoveObject(id));
}

CharacterState World::StateOf(uint32_t conn) const {
  CharacterState state;
  if (const Player* p = FindPlayer(conn)) {
    state.name = p->name;
    state.placed = true;
    state.x = p->x;
    state.y = p->y;
    state.dir = p->dir;
    state.body = p->body;
    state.has_sheet = true;
    state.sheet = p->sheet;
  }
  return state;
}

void World::Receive(uint32_t conn, std::span<const uint8_t> message, uint32_t now) {
  Player* player = FindPlayerMutable(conn);
  if (player == nullptr || message.empty()) return;
  switch (message[0]) {
    case Code(OutType::kStep):
    case Code(OutType::kTurn):
    case Code(OutType::kStrike):
    case Code(OutType::kCastAtCharacter):
    case Code(OutType::kCastUntargeted):
    case Code(OutType::kCastAtCell):
    case Code(OutType::kCastAtPointer):
      if (!player->actions.Take(now)) {
        if (message[0] == Code(OutType::kStep)) Correct(*player);
        return;
      }
      break;
    default:
      break;
  }
  switch (message[0]) {
    case Code(OutType::kStep):
      OnStep(*player, message);
      break;
    case Code(OutType::kTurn):
      OnTurn(*player, message);
      break;
    case Code(OutType::kStrike):
      OnStrike(*player, message, now);
      break;
    case Code(OutType::kPickUp):
      OnPickUp(*player, now);
      break;
    case Code(OutType::kTalkToNpc):
      OnTalk(*player, message, now);
      break;
    case Code(OutType::kChat):
      OnChat(*player, message);
      break;
    case Code(OutType::kUseItemOn):
      OnUseOn(*player, message);
      break;
    case Code(OutType::kMoveSpell):
      OnMoveSpell(*player, message);
      break;
    case Code(OutType::kDeleteSpell):
      OnDeleteSpell(*player, message);
      break;
    case Code(OutType::kSoundOn):
    case Code(OutType::kKeyQ):
    case Code(OutType::kKeyW):
    case Code(OutType::kKeyE):
      OnKey(*player, message[0], now);
      break;
    case Code(OutType::kMenuChoice):
      OnMenuChoice(*player, message, now);
      break;
    case Code(OutType::kUseItemKind1):
    case Code(OutType::kUseItemKind2):
    case Code(OutType::kUseItemKind3):
      OnUse(*player, message);
      break;
    case Code(OutType::kDropItem):
      OnDrop(*player, message, now);
      break;
    case Code(OutType::kTakeOff):
      OnTakeOff(*player, message);
      break;
    case Code(OutType::kMoveItem):
      OnMoveItem(*player, message);
      break;
    case Code(OutType::kSellItem):
      OnSell(*player, message);
      break;
    case Code(OutType::kEntrustItem):
      OnEntrust(*player, message);
      break;
    case Code(OutType::kTakeBackStored):
      OnFind(*player, message);
      break;
    case Code(OutType::kIdentifyItem):
      OnIdentify(*player, message, false);
      break;
    case Code(OutType::kIdentifyEquipped):
      OnIdentify(*player, message, true);
      break;
    case Code(OutType::kRepairItem):
      OnRepair(*player, message, false);
      break;
    case Code(OutType::kRepairAll):
      OnRepair(*player, message, true);
      break;
    case Code(OutType::kRaiseStrength):
    case Code(OutType::kRaiseMagic):
    case Code(OutType::kRaiseSpeed):
    case Code(OutType::kRaiseVitality):
      OnRaise(*player, message[0]);
      break;
    case Code(OutType::kCastAtCharacter):
    case Code(OutType::kCastUntargeted):
    case Code(OutType::kCastAtCell):
    case Code(OutType::kCastAtPointer):
      OnCast(*player, message, now);
      break;
    default:
      break;
  }
}

void World::Advance(uint32_t now) {
  // Nobody to see it: the world rests (what was due happens when somebody comes).
  if (players_.empty()) return;
  for (Player& p : players_) Rest(p, now);
  SweepGround(now);
  ChangeLight(now);
  for (size_t i = 0; i < hits_.size();) {
    if (!Due(now, hits_[i].at)) {
      ++i;
      continue;
    }
    const PendingHit hit = hits_[i];
    hits_.erase(hits_.begin() + static_cast<long>(i));
    Player* caster = FindPlayerMutable(hit.conn);
    Inhabitant* target = FindMutable(hit.target);
    if (caster != nullptr && target != nullptr) StrikeMonster(*caster, *target, hit.damage, now);
  }
  for (Inhabitant& who : inhabitants_) {
    if (who.role == Role::kItem) {
      if (!who.present && Due(now, who.back_at)) {
        who.present = true;
        for (const Player& p : players_) Introduce(p.conn, who);
      }
      continue;
    }
    if (!Due(now, who.next_act)) continue;
    switch (who.role) {
      case Role::kPerson:
      case Role::kFighter:
        ActWalker(who, now);
        break;
      case Role::kNpc:
        ActNpc(who, now);
        break;
      case Role::kMonster:
        MonsterAct(who, now);
        break;
      default:
        who.next_act = now + 60000;
        break;
    }
  }
  // Delayed messages in the order they fall due.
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
  if (Due(now, next_chat_)) {
    if (!crier_lines_.empty()) {
      Broadcast(ChatLine(crier_lines_[next_crier_line_ % crier_lines_.size()],
                         ColourWord(31, 31, 12), 0));
      ++next_crier_line_;
    }
    next_chat_ = random_.After(now, 12000, 20000);
  }
  if (Due(now, next_missile_)) {
    CastMissile(now);
    next_missile_ = random_.After(now, 6000, 10000);
  }
}

int32_t World::MillisToNext(uint32_t now) const {
  if (players_.empty()) return -1;
  int32_t best = Elapsed(next_chat_, now);
  auto consider = [&](uint32_t at) { best = std::min(best, Elapsed(at, now)); };
  consider(next_missile_);
  for (const Inhabitant& who : inhabitants_) {
    if (who.role == Role::kItem) {
      if (!who.present) consider(who.back_at);
    } else if (who.role == Role::kMonster && !who.present) {
      consider(who.back_at);
    } else if (who.role != Role::kStandingSpell) {
      consider(who.next_act);
    }
  }
  for (const Player& p : players_) consider(p.next_rest);
  consider(NextLightChange(now));
  consider(next_ambient_);
  for (const PendingHit& h : hits_) consider(h.at);
  for (const GroundItem& g : ground_) consider(g.gone_at);
  for (const Delayed& d : delayed_) consider(d.at);
  return std::max(best, 0);
}

}  // namespace vh::server
