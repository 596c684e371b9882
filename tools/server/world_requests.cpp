// What the players ask of the world: walking, turning, striking, picking up, talking, chatting
// and casting. The others see each player's steps, turns and strikes.
#include "platform/clock.h"
#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/world.h"
#include "server/world_map.h"
#include "sound/builtin_effect_names.h"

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
  int32_t mana;    // what a cast costs
  int32_t power;   // damage to a monster, or life healed; the caster's magic adds to it
};
constexpr Spell kSpells[] = {
    {3, 1, "Fire bolt,a bolt of flame flung along a line (4 mana)", kFireBolt, 0, 4, 8},
    {2, 2, "Ice shard,a shard of ice thrown at a place (5 mana)", kIceShard, 0, 5, 7},
    {4, 3, "Heal,green light that closes wounds (6 mana)", 0, kHealBurst, 6, 20},
    {5, 4, "Lightning,a bolt from the sky on a foe (8 mana)", 0, kLightning, 8, 14},
};
constexpr uint32_t kBlowIntervalMs = 400;
constexpr uint16_t kSoundSwing = kEffectSwing, kSoundCast = kEffectCasting,
                   kSoundPickUp = kEffectPickUp;

}  // namespace

void World::SendSpellSlot(const Player& player, int slot) {
  const uint8_t spell = player.sheet.spells[static_cast<size_t>(slot)];
  if (spell == 0 || spell > std::size(kSpells)) {
    Send(player.conn, Emptied(InType::kSpellSlotEmptied, static_cast<uint16_t>(slot)));
    return;
  }
  const Spell& s = kSpells[spell - 1];
  Send(player.conn, SpellSlot(static_cast<uint8_t>(slot), s.target_kind, player.sheet.level, s.icon,
                              s.description));
}

void World::OnMoveSpell(Player& player, std::span<const uint8_t> message) {
  const auto request = Decode<MoveRequest>(message);
  const int from = request.From;
  const int to = request.To;
  if (from >= kSpellSlots || to >= kSpellSlots || from == to) return;
  std::swap(player.sheet.spells[static_cast<size_t>(from)],
            player.sheet.spells[static_cast<size_t>(to)]);
  SendSpellSlot(player, from);
  SendSpellSlot(player, to);
}

void World::OnDeleteSpell(Player& player, std::span<const uint8_t> message) {
  const int slot = Decode<IndexRequest>(message).Index;
  if (slot >= kSpellSlots || player.sheet.spells[static_cast<size_t>(slot)] == 0) return;
  player.sheet.spells[static_cast<size_t>(slot)] = 0;
  SendSpellSlot(player, slot);
  Tell(player.conn,
       "The spell is gone from your book; the merchant's scrolls cannot teach it "
       "again, but a new character knows every spell.");
}

void World::Correct(const Player& player) {
  Send(player.conn, CellAction(Code(InType::kPlace), player.id, player.dir, player.x, player.y));
}

void World::OnStep(Player& player, std::span<const uint8_t> message) {
  // The client has started the step already; a step that fits is confirmed by silence (an
  // echoed step would make the character walk twice) and shown to the others, one that does
  // not is undone by placing the character where the server has it.
  const auto step = Decode<StepRequest>(message);
  const uint16_t dir = step.Dir;
  const uint16_t x = step.X;
  const uint16_t y = step.Y;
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
  Arrived(player);
}

void World::OnTurn(Player& player, std::span<const uint8_t> message) {
  // Also confirmed by silence: the client has turned already.
  const uint16_t dir = Decode<DirRequest>(message).Dir;
  if (dir > 7 || dir == player.dir) return;
  player.dir = dir;
  Broadcast(DirAction(Code(InType::kTurn), player.id, dir), player.conn);
}

void World::OnStrike(Player& player, std::span<const uint8_t> message, uint32_t now) {
  const uint16_t dir = Decode<DirRequest>(message).Dir;
  if (dir > 7) return;
  player.dir = dir;
  Broadcast(DirAction(Code(InType::kStrike), player.id, dir), player.conn);
  SoundAt(player.x, player.y, kSoundSwing);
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
      if (Elapsed(now, player.next_blow) < 0) return;
      player.next_blow = now + kBlowIntervalMs;
      StrikeMonster(player, *target, player.sheet.Damage(), now);
      // The weapon wears with use.
      if (Item& weapon = player.sheet.equipment[kEquipmentWeapon];
          !weapon.Empty() && weapon.wear > 10 && random_.Next(5) == 0) {
        --weapon.wear;
        SendEquipment(player, kEquipmentWeapon);
        SendFigures(player);
      }
      return;
    case Role::kNpc:
      Near(target->x, target->y, Speech(target->id, target->name + ": Please, no fighting here."));
      return;
    default:
      return;
  }
  Tell(player.conn, "You strike " + target->name + ".");
}

void World::OnPickUp(Player& player, uint32_t now) {
  for (auto it = ground_.begin(); it != ground_.end(); ++it) {
    if (it->x != player.x || it->y != player.y) continue;
    if (!Give(player, it->item)) {
      Tell(player.conn, "Your bag is full.");
      return;
    }
    const std::string name(FindItemKind(it->item.kind)->name);
    Broadcast(RemoveObject(it->id));
    ground_.erase(it);
    Tell(player.conn, "You pick up the " + name + ".");
    SoundAt(player.x, player.y, kSoundPickUp);
    return;
  }
  for (Inhabitant& who : inhabitants_) {
    if (who.role == Role::kItem && who.present && who.x == player.x && who.y == player.y) {
      const ItemKind* kind = ItemKindByIcon(who.look[9]);
      if (kind == nullptr) {
        // Coins go to the purse, not the bag.
        ChangeGold(player, 20);
      } else if (!Give(player, Item{kind->id, false, 100})) {
        Tell(player.conn, "Your bag is full.");
        return;
      }
      who.present = false;
      who.back_at = now + 30000;  // lies there again later, so the demo never runs out
      Broadcast(RemoveObject(who.id));
      Tell(player.conn, "You pick up the " + who.name + ".");
      SoundAt(player.x, player.y, kSoundPickUp);
      return;
    }
  }
  Tell(player.conn, "There is nothing here to pick up.");
}

void World::OnTalk(Player& player, std::span<const uint8_t> message, uint32_t now) {
  Inhabitant* who = FindMutable(Decode<NumberRequest>(message).Number);
  if (who == nullptr) return;
  if (who->role == Role::kNpc) {
    Say(*who);
    if (Distance(who->x, who->y, player.x, player.y) <= 5) OpenMenu(player, *who, now);
  } else if (who->role == Role::kPerson || who->role == Role::kFighter) {
    Face(*who, player);
    Say(*who);
    who->next_act = now + 2000;
  }
}

void World::OnChat(Player& player, std::span<const uint8_t> message) {
  // Open chat: a speech bubble over the speaker, and its line in the chat of everybody near.
  // Whispers and commands are the host's and never come here.
  const std::string text = Decode<TextRequest>(message).Text;
  if (text.empty()) return;
  Near(player.x, player.y, Speech(player.id, player.name + ": " + text));
}

void World::OnCast(Player& player, std::span<const uint8_t> message, uint32_t now) {
  const uint8_t type = message[0];
  const uint16_t slot = Decode<IndexRequest>(message).Index;  // first in every cast request
  if (slot >= kSpellSlots) return;
  const uint8_t number = player.sheet.spells[slot];
  if (number == 0 || number > std::size(kSpells)) return;
  const Spell& spell = kSpells[number - 1];
  uint32_t target_id = 0;
  int tx = player.x, ty = player.y;
  if (type == Code(OutType::kCastAtCharacter) || type == Code(OutType::kCastAtPointer)) {
    const auto cast = Decode<CastRequest>(message);
    target_id = cast.Target;
    tx = cast.X;
    ty = cast.Y;
  } else if (type == Code(OutType::kCastAtCell)) {
    const auto cast = Decode<CastAtCellRequest>(message);
    tx = cast.X;
    ty = cast.Y;
  }
  Inhabitant* target = target_id != 0 ? FindMutable(target_id) : BlockerAt(tx, ty);
  if (target != nullptr && !target->present) target = nullptr;
  Sheet& s = player.sheet;
  if (s.mana < spell.mana) {
    Tell(player.conn, "Not enough mana.");
    return;
  }
  s.mana -= spell.mana;
  Send(player.conn, Figure16(InType::kMana, static_cast<uint16_t>(s.mana)));
  SoundAt(player.x, player.y, kSoundCast);
  const int32_t power = spell.power + s.magic;
  if (type == Code(OutType::kCastUntargeted)) {
    Broadcast(ByteAction(Code(InType::kOneShotEffect), player.id,
                         spell.effect != 0 ? spell.effect : kHealBurst));
    s.life = std::min(s.MaxLife(), s.life + power);
    Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
    Tell(player.conn, "You feel refreshed.");
    return;
  }
  if (spell.flight == 0 && target != nullptr && Blocks(target->role)) {
    // A spell that strikes where it is aimed, without a missile.
    if (target->role == Role::kPerson || target->role == Role::kFighter) {
      Broadcast(ByteAction(Code(InType::kOneShotEffect), target->id,
                           spell.effect != 0 ? spell.effect : kLightning));
      HitLater(*target, now, 200);
    } else if (target->role == Role::kMonster) {
      StrikeMonster(player, *target, power, now);
    }
    return;
  }
  Broadcast(MovingSpell(player.id, static_cast<uint16_t>(tx), static_cast<uint16_t>(ty),
                        MissileLook(spell.flight != 0 ? spell.flight : kFireBolt), 0, 12, 5, 18));
  if (target == nullptr) return;
  if (target->role == Role::kMonster) {
    // The missile is on its way: the monster takes it when it arrives.
    hits_.push_back({now + 1500, player.conn, target->id, power});
  } else {
    HitLater(*target, now, 1500);
  }
}

}  // namespace vh::server
