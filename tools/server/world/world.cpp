#include "server/world/world.h"

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/log/outside_text.h"
#include "server/world/world_map.h"

namespace vh::server {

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
      random_(seed),
      audience_(sink),
      residents_(Scene(), now),
      movement_(Scene(), residents_),
      belongings_(Scene()),
      items_(Scene(), residents_, belongings_),
      trade_(Scene(), residents_, belongings_),
      combat_(Scene(), residents_, belongings_, items_) {
  darkness_ = DarknessAt(now);
  next_ambient_ = now;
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
      !residents_.Occupied(state.x, state.y, 0)) {
    player.x = state.x;
    player.y = state.y;
    player.dir = state.dir;
  } else if (residents_.Occupied(player.x, player.y, 0)) {
    // Somebody stands on the start cell: the nearest free cell around it.
    for (int r = 1; r < 8 && residents_.Occupied(player.x, player.y, 0); ++r) {
      for (int d = 0; d < 8; ++d) {
        const int nx = world_.start_x + kStepX[d] * r;
        const int ny = world_.start_y + kStepY[d] * r;
        if (map_.IsWalkable(nx, ny) && !residents_.Occupied(nx, ny, 0)) {
          player.x = static_cast<uint16_t>(nx);
          player.y = static_cast<uint16_t>(ny);
          break;
        }
      }
    }
  }
  player.sheet = state.has_sheet ? state.sheet : NewSheet();
  player.next_rest = now;
  player.look = belongings_.LookOf(player);

  player.music = movement_.MusicAt(player.x, player.y);
  audience_.Send(conn, SendInterval(kSendIntervalMs));
  audience_.Send(conn, TextAt1(InType::kLibraryChange, world_.libraries));
  audience_.Send(conn,
                 EnterMap(DarknessAt(now), player.id, player.dir, player.x, player.y, player.look,
                          VisualState{}, SightAt(now),
                          std::string(world_.map_file) + "," + std::string(world_.map_title)));
  audience_.Send(conn, Music(player.music));
  for (const Inhabitant& who : residents_.All()) residents_.Introduce(conn, who);
  items_.Introduce(conn);
  audience_.Tell(conn,
                 "Welcome to Varnholt, " + player.name +
                     ". Arrows walk, Space strikes, 1-4 choose a spell, the right button casts.");
  // The players near come into its sight, and it into theirs.
  audience_.Enter(player);
  belongings_.SendSheet(*audience_.Find(conn));
}

void World::Leave(uint32_t conn) {
  if (audience_.Find(conn) == nullptr) return;
  audience_.Exit(conn);
  audience_.ForgetFor(conn);
  combat_.Forget(conn);
  for (Inhabitant& who : residents_.All()) {
    if (who.foe == conn) who.foe = 0;
  }
}

CharacterState World::StateOf(uint32_t conn) const {
  CharacterState state;
  if (const Player* p = audience_.Find(conn)) {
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
  Player* player = audience_.Find(conn);
  if (player == nullptr || message.empty()) return;
  switch (message[0]) {
    case Code(OutType::kStep):
      if (!player->steps.Take(now)) {
        movement_.Correct(*player);
        return;
      }
      break;
    case Code(OutType::kTurn):
    case Code(OutType::kStrike):
    case Code(OutType::kCastAtCharacter):
    case Code(OutType::kCastUntargeted):
    case Code(OutType::kCastAtCell):
    case Code(OutType::kCastAtPointer):
      if (!player->actions.Take(now)) return;
      break;
    default:
      break;
  }
  switch (message[0]) {
    case Code(OutType::kStep):
      movement_.OnStep(*player, message);
      break;
    case Code(OutType::kTurn):
      movement_.OnTurn(*player, message);
      break;
    case Code(OutType::kStrike):
      combat_.OnStrike(*player, message, now);
      break;
    case Code(OutType::kPickUp):
      items_.OnPickUp(*player, now);
      break;
    case Code(OutType::kTalkToNpc):
      trade_.OnTalk(*player, message, now);
      break;
    case Code(OutType::kChat):
      OnChat(*player, message);
      break;
    case Code(OutType::kUseItemOn):
      items_.OnUseOn(*player, message);
      break;
    case Code(OutType::kMoveSpell):
      belongings_.OnMoveSpell(*player, message);
      break;
    case Code(OutType::kDeleteSpell):
      belongings_.OnDeleteSpell(*player, message);
      break;
    case Code(OutType::kSoundOn):
    case Code(OutType::kKeyQ):
    case Code(OutType::kKeyW):
    case Code(OutType::kKeyE):
      OnKey(*player, message[0], now);
      break;
    case Code(OutType::kMenuChoice):
      trade_.OnMenuChoice(*player, message, now);
      break;
    case Code(OutType::kUseItemKind1):
    case Code(OutType::kUseItemKind2):
    case Code(OutType::kUseItemKind3):
      items_.OnUse(*player, message);
      break;
    case Code(OutType::kDropItem):
      items_.OnDrop(*player, message, now);
      break;
    case Code(OutType::kTakeOff):
      items_.OnTakeOff(*player, message);
      break;
    case Code(OutType::kMoveItem):
      belongings_.OnMoveItem(*player, message);
      break;
    case Code(OutType::kSellItem):
      trade_.OnSell(*player, message);
      break;
    case Code(OutType::kEntrustItem):
      items_.OnEntrust(*player, message);
      break;
    case Code(OutType::kTakeBackStored):
      items_.OnFind(*player, message);
      break;
    case Code(OutType::kIdentifyItem):
      items_.OnIdentify(*player, message, false);
      break;
    case Code(OutType::kIdentifyEquipped):
      items_.OnIdentify(*player, message, true);
      break;
    case Code(OutType::kRepairItem):
      items_.OnRepair(*player, message, false);
      break;
    case Code(OutType::kRepairAll):
      items_.OnRepair(*player, message, true);
      break;
    case Code(OutType::kRaiseStrength):
    case Code(OutType::kRaiseMagic):
    case Code(OutType::kRaiseSpeed):
    case Code(OutType::kRaiseVitality):
      belongings_.OnRaise(*player, message[0]);
      break;
    case Code(OutType::kCastAtCharacter):
    case Code(OutType::kCastUntargeted):
    case Code(OutType::kCastAtCell):
    case Code(OutType::kCastAtPointer):
      combat_.OnCast(*player, message, now);
      break;
    default:
      break;
  }
}

void World::OnChat(Player& player, std::span<const uint8_t> message) {
  // Open chat: a speech bubble over the speaker, and its line in the chat of everybody near.
  // Whispers and commands are the host's and never come here.
  const std::string text = WithoutControlBytes(Decode<TextRequest>(message).Text);
  if (text.empty()) return;
  audience_.Near(player.x, player.y, Speech(player.id, player.name + ": " + text));
}

void World::Advance(uint32_t now) {
  // Nobody to see it: the world rests (what was due happens when somebody comes).
  if (audience_.Players().empty()) return;
  for (Player& p : audience_.Players()) combat_.Rest(p, now);
  items_.SweepGround(now);
  ChangeLight(now);
  combat_.LandHits(now);
  for (Inhabitant& who : residents_.All()) {
    if (who.role == Role::kItem) {
      if (!who.present && Due(now, who.back_at)) {
        who.present = true;
        for (const Player& p : audience_.Players()) residents_.Introduce(p.conn, who);
      }
      continue;
    }
    if (!Due(now, who.next_act)) continue;
    switch (who.role) {
      case Role::kPerson:
      case Role::kFighter:
        residents_.ActWalker(who, now);
        break;
      case Role::kNpc:
        residents_.ActNpc(who, now);
        break;
      case Role::kMonster:
        combat_.MonsterAct(who, now);
        break;
      default:
        who.next_act = now + 60000;
        break;
    }
  }
  // Delayed messages in the order they fall due.
  audience_.SendDue(now);
  residents_.Advance(now);
}

int32_t World::MillisToNext(uint32_t now) const {
  if (audience_.Players().empty()) return -1;
  Soonest soonest{now, Elapsed(NextLightChange(now), now)};
  residents_.Consider(soonest);
  for (const Player& p : audience_.Players()) soonest.Consider(p.next_rest);
  soonest.Consider(next_ambient_);
  combat_.Consider(soonest);
  items_.Consider(soonest);
  audience_.Consider(soonest);
  return std::max(soonest.best, 0);
}

}  // namespace vh::server
