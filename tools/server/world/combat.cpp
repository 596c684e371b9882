// Fighting: strikes and casts, monsters with life that strike back, die, drop what they carry
// and come back; players who are hurt, faint, gain experience and levels; life and mana that
// come back slowly.
#include "server/world/combat.h"

#include <algorithm>

#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/world/spells.h"
#include "server/world/world_map.h"
#include "sound/builtin_effect_names.h"

namespace vh::server {

namespace {

constexpr uint8_t kStrikeAnimation = 2, kIdleAnimation = 0;
constexpr uint8_t kFullFlash = 100, kLevelBurst = 3;
constexpr uint32_t kMonsterBackMs = 30000;
constexpr uint32_t kRestIntervalMs = 3000;
constexpr uint32_t kBlowIntervalMs = 400;
constexpr uint16_t kSoundHit = kEffectBlow, kSoundFall = kEffectDrop, kSoundLevel = kEffectChime,
                   kSoundSwing = kEffectSwing, kSoundCast = kEffectCasting;
constexpr uint16_t kLevelColour = ColourWord(31, 31, 0);

}  // namespace

void Combat::LandHits(uint32_t now) {
  for (size_t i = 0; i < hits_.size();) {
    if (!Due(now, hits_[i].at)) {
      ++i;
      continue;
    }
    const PendingHit hit = hits_[i];
    hits_.erase(hits_.begin() + static_cast<long>(i));
    Player* caster = audience_.Find(hit.conn);
    Inhabitant* target = residents_.Find(hit.target);
    if (caster != nullptr && target != nullptr) StrikeMonster(*caster, *target, hit.damage, now);
  }
}

void Combat::Forget(uint32_t conn) {
  std::erase_if(hits_, [&](const PendingHit& h) { return h.conn == conn; });
}

void Combat::Consider(Soonest& soonest) const {
  for (const PendingHit& h : hits_) soonest.Consider(h.at);
}

void Combat::OnStrike(Player& player, std::span<const uint8_t> message, uint32_t now) {
  const uint16_t dir = Decode<DirRequest>(message).Dir;
  if (dir > 7) return;
  player.dir = dir;
  audience_.Watchers(player, DirAction(Code(InType::kStrike), player.id, dir), false);
  SoundAt(player.x, player.y, kSoundSwing);
  const int tx = player.x + kStepX[dir];
  const int ty = player.y + kStepY[dir];
  if (Player* other = audience_.At(tx, ty); other != nullptr) {
    audience_.InView(other->x, other->y,
                     ByteAction(Code(InType::kHitFlash), other->id, kFullFlash));
    Tell(other->conn, player.name + " strikes you.");
    Tell(player.conn, "You strike " + other->name + ".");
    return;
  }
  Inhabitant* target = residents_.BlockerAt(tx, ty);
  if (target == nullptr) return;
  switch (target->role) {
    case Role::kPerson:
      residents_.HitLater(*target, now, 0);
      residents_.Face(*target, player);
      Near(target->x, target->y, Speech(target->id, target->name + ": Ouch! Watch it."));
      target->next_act = now + 1500;
      break;
    case Role::kFighter:
      residents_.HitLater(*target, now, 0);
      residents_.Face(*target, player);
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
        belongings_.SendEquipment(player, kEquipmentWeapon);
        belongings_.SendFigures(player);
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

void Combat::OnCast(Player& player, std::span<const uint8_t> message, uint32_t now) {
  const uint8_t type = message[0];
  const uint16_t slot = Decode<IndexRequest>(message).Index;  // first in every cast request
  if (slot >= kSpellSlots) return;
  const uint8_t number = player.sheet.spells[slot];
  const Spell* found = FindSpell(number);
  if (found == nullptr) return;
  const Spell& spell = *found;
  // Only the request the spell book gave the client for this spell casts it: a spell without
  // a target cannot be aimed, and an aimed one is not cast on the caster.
  if (type != CastRequestFor(spell.target)) return;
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
  Inhabitant* target = target_id != 0 ? residents_.Find(target_id) : residents_.BlockerAt(tx, ty);
  if (target != nullptr && !target->present) target = nullptr;
  // The cell aimed at and what is hit there must lie within the spell's reach.
  const bool reaches =
      spell.target == SpellTarget::kNone ||
      (Distance(player.x, player.y, tx, ty) <= spell.range &&
       (target == nullptr || Distance(player.x, player.y, target->x, target->y) <= spell.range));
  if (!reaches) {
    Tell(player.conn, "That is out of the spell's reach.");
    return;
  }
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
    audience_.InView(player.x, player.y,
                     ByteAction(Code(InType::kOneShotEffect), player.id,
                                spell.effect != 0 ? spell.effect : kHealBurst));
    s.life = std::min(s.MaxLife(), s.life + power);
    Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
    Tell(player.conn, "You feel refreshed.");
    return;
  }
  if (spell.flight == 0 && target != nullptr && Blocks(target->role)) {
    // A spell that strikes where it is aimed, without a missile.
    if (target->role == Role::kPerson || target->role == Role::kFighter) {
      audience_.InView(target->x, target->y,
                       ByteAction(Code(InType::kOneShotEffect), target->id,
                                  spell.effect != 0 ? spell.effect : kLightning));
      residents_.HitLater(*target, now, 200);
    } else if (target->role == Role::kMonster) {
      StrikeMonster(player, *target, power, now);
    }
    return;
  }
  audience_.InView(
      player.x, player.y,
      MovingSpell(player.id, static_cast<uint16_t>(tx), static_cast<uint16_t>(ty),
                  MissileLook(spell.flight != 0 ? spell.flight : kFireBolt), 0, 12, 5, 18));
  if (target == nullptr) return;
  if (target->role == Role::kMonster) {
    // The missile is on its way: the monster takes it when it arrives.
    hits_.push_back({now + 1500, player.conn, target->id, power});
  } else {
    residents_.HitLater(*target, now, 1500);
  }
}

void Combat::StrikeMonster(Player& player, Inhabitant& monster, int32_t damage, uint32_t now) {
  if (!monster.present || monster.role != Role::kMonster) return;
  monster.life -= damage;
  monster.foe = player.conn;
  SoundAt(monster.x, monster.y, kSoundHit);
  if (monster.life > 0) {
    residents_.HitLater(monster, now, 0);
    // Within reach, it strikes back soon after.
    if (Distance(player.x, player.y, monster.x, monster.y) <= 1) monster.next_act = now + 400;
    return;
  }
  monster.present = false;
  monster.foe = 0;
  monster.back_at = now + kMonsterBackMs;
  monster.next_act = monster.back_at;
  audience_.ForgetAbout(monster.id);
  Broadcast(RemoveObject(monster.id));
  SoundAt(monster.x, monster.y, kSoundFall);
  Tell(player.conn, "The " + monster.name + " falls.");
  if (monster.drop != 0)
    items_.DropOnGround(monster.x, monster.y, Item{monster.drop, false, 100}, now);
  if (monster.gold > 0) belongings_.ChangeGold(player, monster.gold);
  GainExperience(player, monster.experience);
}

void Combat::MonsterAct(Inhabitant& monster, uint32_t now) {
  if (!monster.present) {
    if (!Due(now, monster.back_at)) return;
    monster.present = true;
    monster.life = monster.max_life;
    for (const Player& p : audience_.Players()) residents_.Introduce(p.conn, monster);
    monster.next_act = random_.After(now, 2000, 5000);
    return;
  }
  Player* foe = monster.foe != 0 ? audience_.Find(monster.foe) : nullptr;
  if (foe == nullptr || Distance(foe->x, foe->y, monster.x, monster.y) > 1) {
    monster.foe = 0;
    residents_.ActMonster(monster, now);
    return;
  }
  Broadcast(ByteAction(Code(InType::kAnimation), monster.id, kStrikeAnimation));
  Later(now, 600, 0, ByteAction(Code(InType::kAnimation), monster.id, kIdleAnimation));
  Hurt(*foe, monster.damage, now);
  monster.next_act = random_.After(now, 1400, 2000);
}

void Combat::Hurt(Player& player, int32_t damage, uint32_t now) {
  Sheet& s = player.sheet;
  const int32_t taken = std::max(1, damage - s.Armour() / 3);
  s.life -= taken;
  audience_.Watchers(player, ByteAction(Code(InType::kHitFlash), player.id, kFullFlash), true);
  // Armour takes its share of the blow now and then.
  Item& armour = s.equipment[kEquipmentArmour];
  if (!armour.Empty() && armour.wear > 10 && random_.Next(4) == 0) {
    --armour.wear;
    belongings_.SendEquipment(player, kEquipmentArmour);
  }
  if (s.life > 0) {
    Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
    return;
  }
  // Fainting: back on the start cell with half the life; nothing is lost.
  s.life = s.MaxLife() / 2;
  for (Inhabitant& who : residents_.All()) {
    if (who.foe == player.conn) who.foe = 0;
  }
  uint16_t x = world_.start_x, y = world_.start_y;
  if (residents_.Occupied(x, y, player.id)) {
    for (int d = 0; d < 8; ++d) {
      const int nx = x + kStepX[d], ny = y + kStepY[d];
      if (map_.IsWalkable(nx, ny) && !residents_.Occupied(nx, ny, player.id)) {
        x = static_cast<uint16_t>(nx);
        y = static_cast<uint16_t>(ny);
        break;
      }
    }
  }
  const int old_x = player.x, old_y = player.y;
  player.x = x;
  player.y = y;
  audience_.Moved(player, old_x, old_y,
                  CellAction(Code(InType::kPlace), player.id, player.dir, x, y), true);
  Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
  Tell(player.conn, "You faint, and wake up in the town.");
  (void)now;
}

void Combat::GainExperience(Player& player, int32_t amount) {
  Sheet& s = player.sheet;
  s.experience += amount;
  Send(player.conn, Figure32(InType::kExperience, s.experience));
  bool up = false;
  while (s.experience >= s.NextLevel() && s.level < 99) {
    ++s.level;
    s.points = static_cast<uint16_t>(s.points + 3);
    up = true;
  }
  if (!up) {
    belongings_.SendFigures(player);
    return;
  }
  s.life = s.MaxLife();
  s.mana = s.MaxMana();
  belongings_.SendFigures(player);
  Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
  Send(player.conn, Figure16(InType::kMana, static_cast<uint16_t>(s.mana)));
  Send(player.conn,
       ChatLine("You reach level " + std::to_string(s.level) + ": three attribute points to spend.",
                kLevelColour, 0));
  audience_.Watchers(player, ByteAction(Code(InType::kOneShotEffect), player.id, kLevelBurst),
                     true);
  SoundAt(player.x, player.y, kSoundLevel);
}

void Combat::Rest(Player& player, uint32_t now) {
  if (!Due(now, player.next_rest)) return;
  player.next_rest = now + kRestIntervalMs;
  Sheet& s = player.sheet;
  if (s.life < s.MaxLife()) {
    s.life = std::min(s.MaxLife(), s.life + 1);
    Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
  }
  if (s.mana < s.MaxMana()) {
    s.mana = std::min(s.MaxMana(), s.mana + 2);
    Send(player.conn, Figure16(InType::kMana, static_cast<uint16_t>(s.mana)));
  }
}

}  // namespace vh::server
