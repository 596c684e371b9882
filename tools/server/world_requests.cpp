// What the players ask of the world: walking, turning, striking, picking up, talking, chatting
// and casting. The others see each player's steps, turns and strikes.
#include "server/world.h"
#include "server/world_map.h"

namespace vh::server {

namespace {

// Effect numbers of the data set's "e" libraries.
constexpr uint8_t kHealBurst = 3, kFireBolt = 4, kIceShard = 8, kLightning = 9;
constexpr uint8_t kFullFlash = 100;

// The spells put into the player's spell book: what the casting sends and what it shows.
struct Spell {
  uint8_t target_kind;  // 2 at a cell (27), 3 along a line (24), 4 no target (25), 5 an object (61)
  uint16_t icon;
  std::string_view description;
  uint8_t flight;  // effect of the missile, 0 for none
  uint8_t effect;  // one-shot effect on the target, 0 for none
};
constexpr Spell kSpells[] = {
    {3, 1, "Fire bolt,a bolt of flame flung along a line", kFireBolt, 0},
    {2, 2, "Ice shard,a shard of ice thrown at a place", kIceShard, 0},
    {4, 3, "Heal,green light that closes wounds", 0, kHealBurst},
    {5, 4, "Lightning,a bolt from the sky on a foe", 0, kLightning},
};

}  // namespace

void SendSpellBook(WorldSink& sink, uint32_t conn) {
  for (size_t slot = 0; slot < std::size(kSpells); ++slot) {
    const Spell& s = kSpells[slot];
    sink.Deliver(conn,
                 SpellSlot(static_cast<uint8_t>(slot), s.target_kind, 1, s.icon, s.description));
  }
}

void World::Correct(const Player& player) {
  Send(player.conn, CellAction(Code(InType::kPlace), player.id, player.dir, player.x, player.y));
}

void World::OnStep(Player& player, std::span<const uint8_t> message) {
  // The client has started the step already; a step that fits is confirmed by silence (an
  // echoed step would make the character walk twice) and shown to the others, one that does
  // not is undone by placing the character where the server has it.
  const uint16_t dir = ReadU16(message, 1);
  const uint16_t x = ReadU16(message, 3);
  const uint16_t y = ReadU16(message, 5);
  if (dir > 7 || x != player.x || y != player.y) {
    Correct(player);
    return;
  }
  const int nx = x + kStepX[dir];
  const int ny = y + kStepY[dir];
  if (!map_.IsWalkable(nx, ny) || Occupied(nx, ny, player.id)) {
    if (player.dir != dir) {
      player.dir = dir;
      Broadcast(DirAction(Code(InType::kTurn), player.id, dir), player.conn);
    }
    Correct(player);
    return;
  }
  Broadcast(CellAction(Code(InType::kStep), player.id, dir, player.x, player.y), player.conn);
  player.x = static_cast<uint16_t>(nx);
  player.y = static_cast<uint16_t>(ny);
  player.dir = dir;
}

void World::OnTurn(Player& player, std::span<const uint8_t> message) {
  // Also confirmed by silence: the client has turned already.
  const uint16_t dir = ReadU16(message, 1);
  if (dir > 7 || dir == player.dir) return;
  player.dir = dir;
  Broadcast(DirAction(Code(InType::kTurn), player.id, dir), player.conn);
}

void World::OnStrike(Player& player, std::span<const uint8_t> message, uint32_t now) {
  const uint16_t dir = ReadU16(message, 1);
  if (dir > 7) return;
  player.dir = dir;
  Broadcast(DirAction(Code(InType::kStrike), player.id, dir), player.conn);
  const int tx = player.x + kStepX[dir];
  const int ty = player.y + kStepY[dir];
  if (Player* other = PlayerAt(tx, ty); other != nullptr) {
    Broadcast(ByteAction(Code(InType::kHitFlash), other->id, kFullFlash));
    Tell(other->conn, player.name + " strikes you.");
    Tell(player.conn, "You strike " + other->name + ".");
    return;
  }
  Inhabitant* target = BlockerAt(tx, ty);
  if (target == nullptr) return;
  switch (target->role) {
    case Role::kPerson:
      HitLater(*target, now, 0);
      Face(*target, player);
      Near(target->x, target->y, Speech(target->id, target->name + ": Ouch! Watch it."));
      target->next_act = now + 1500;
      break;
    case Role::kFighter:
      HitLater(*target, now, 0);
      Face(*target, player);
      // A fighter strikes back.
      Later(now, 400, 0, DirAction(Code(InType::kStrike), target->id, target->dir));
      Later(now, 600, 0, ByteAction(Code(InType::kHitFlash), player.id, kFullFlash));
      target->next_act = now + 1500;
      break;
    case Role::kMonster:
      HitLater(*target, now, 0);
      break;
    case Role::kNpc:
      Near(target->x, target->y, Speech(target->id, target->name + ": Please, no fighting here."));
      return;
    default:
      return;
  }
  Tell(player.conn, "You strike " + target->name + ".");
}

void World::OnPickUp(Player& player, uint32_t now) {
  for (Inhabitant& who : inhabitants_) {
    if (who.role == Role::kItem && who.present && who.x == player.x && who.y == player.y) {
      who.present = false;
      who.back_at = now + 30000;  // lies there again later, so the demo never runs out
      Broadcast(RemoveObject(who.id));
      Tell(player.conn, "You pick up the " + who.name + ".");
      return;
    }
  }
  Tell(player.conn, "There is nothing here to pick up.");
}

void World::OnTalk(Player& player, std::span<const uint8_t> message, uint32_t now) {
  Inhabitant* who = FindMutable(ReadU32(message, 1));
  if (who == nullptr) return;
  if (who->role == Role::kNpc) {
    Say(*who);
  } else if (who->role == Role::kPerson || who->role == Role::kFighter) {
    Face(*who, player);
    Say(*who);
    who->next_act = now + 2000;
  }
}

void World::OnChat(Player& player, std::span<const uint8_t> message) {
  // Open chat: a speech bubble over the speaker, and its line in the chat of everybody near.
  // Whispers and commands are the host's and never come here.
  const std::string text = ReadWord(message, 1);
  if (text.empty()) return;
  Near(player.x, player.y, Speech(player.id, player.name + ": " + text));
}

void World::OnCast(Player& player, std::span<const uint8_t> message, uint32_t now) {
  const uint8_t type = message[0];
  const uint16_t slot = ReadU16(message, 1);
  if (slot >= std::size(kSpells)) return;
  const Spell& spell = kSpells[slot];
  uint32_t target_id = 0;
  int tx = player.x, ty = player.y;
  if (type == Code(OutType::kCastAtCharacter) || type == Code(OutType::kCastAtPointer)) {
    target_id = ReadU32(message, 3);
    tx = ReadU16(message, 7);
    ty = ReadU16(message, 9);
  } else if (type == Code(OutType::kCastAtCell)) {
    tx = ReadU16(message, 3);
    ty = ReadU16(message, 5);
  }
  Inhabitant* target = target_id != 0 ? FindMutable(target_id) : BlockerAt(tx, ty);
  if (type == Code(OutType::kCastUntargeted)) {
    Broadcast(ByteAction(Code(InType::kOneShotEffect), player.id,
                         spell.effect != 0 ? spell.effect : kHealBurst));
    Tell(player.conn, "You feel refreshed.");
    return;
  }
  if (spell.flight == 0 && target != nullptr && Blocks(target->role)) {
    // A spell that strikes where it is aimed, without a missile.
    if (target->role == Role::kPerson || target->role == Role::kFighter) {
      Broadcast(ByteAction(Code(InType::kOneShotEffect), target->id,
                           spell.effect != 0 ? spell.effect : kLightning));
    }
    HitLater(*target, now, 200);
    return;
  }
  Broadcast(MovingSpell(player.id, static_cast<uint16_t>(tx), static_cast<uint16_t>(ty),
                        MissileLook(spell.flight != 0 ? spell.flight : kFireBolt), 0, 12, 5, 18));
  if (target != nullptr) HitLater(*target, now, 1500);
}

}  // namespace vh::server
