// Fighting: monsters with life that strike back, die, drop what they carry and come back;
// players who are hurt, faint, gain experience and levels; life and mana that come back slowly.
#include <algorithm>

#include "protocol/inbound_messages.h"
#include "protocol/wire_io.h"
#include "server/world.h"
#include "server/world_map.h"
#include "sound/builtin_effect_names.h"

namespace vh::server {

namespace {

// Works out blows in both directions and the timed recovery after them. StrikeMonster takes life
// from a monster and makes the striker its foe; MonsterAct then strikes that foe through Hurt
// while it stays within one cell. A killing blow leads on to the drop, the gold and
// GainExperience. A monster's return, ground items and rest are kept as due times on the objects,
// so MonsterAct, SweepGround and Rest rely on being called again and again with the current time.
constexpr uint8_t kStrikeAnimation = 2, kIdleAnimation = 0;
constexpr uint8_t kFullFlash = 100, kLevelBurst = 3;
constexpr uint32_t kMonsterBackMs = 30000;
constexpr uint32_t kGroundItemMs = 5 * 60000;
constexpr uint32_t kRestIntervalMs = 3000;
constexpr uint16_t kSoundHit = kEffectBlow, kSoundFall = kEffectDrop, kSoundLevel = kEffectChime;
constexpr uint16_t kLevelColour = ColourWord(31, 31, 0);

}  // namespace

void World::SoundAt(int x, int y, uint16_t number) {
  Near(x, y, U16At1(InType::kSoundNumber, number));
}

// The item is announced to the players and kept in ground_ under an id of its own until
// SweepGround finds gone_at due. An item of unknown kind is ignored without a message.
void World::DropOnGround(uint16_t x, uint16_t y, const Item& item, uint32_t now) {
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr) return;
  GroundItem g;
  g.id = next_ground_id_++;
  g.x = x;
  g.y = y;
  g.item = item;
  g.gone_at = now + kGroundItemMs;
  Appearance look{};
  look[0] = kKindItem;
  look[9] = static_cast<uint8_t>(kind->icon);
  Broadcast(AddObject(g.id, 0, x, y, look, VisualState{},
                      std::string(kind->name) + " : " + std::string(kind->text)));
  ground_.push_back(g);
}

void World::SweepGround(uint32_t now) {
  for (auto it = ground_.begin(); it != ground_.end();) {
    if (Due(now, it->gone_at)) {
      Broadcast(RemoveObject(it->id));
      // erase returns the item after the removed one, so the iterator is advanced only in the
      // other branch.
      it = ground_.erase(it);
    } else {
      ++it;
    }
  }
}

void World::StrikeMonster(Player& player, Inhabitant& monster, int32_t damage, uint32_t now) {
  if (!monster.present || monster.role != Role::kMonster) return;
  monster.life -= damage;
  monster.foe = player.conn;
  SoundAt(monster.x, monster.y, kSoundHit);
  if (monster.life > 0) {
    HitLater(monster, now, 0);
    // Within reach, it strikes back soon after.
    if (Distance(player.x, player.y, monster.x, monster.y) <= 1) monster.next_act = now + 400;
    return;
  }
  monster.present = false;
  monster.foe = 0;
  monster.back_at = now + kMonsterBackMs;
  monster.next_act = monster.back_at;
  std::erase_if(delayed_,
                [&](const Delayed& d) { return Decode<ObjectHeader>(d.message).Id == monster.id; });
  Broadcast(RemoveObject(monster.id));
  SoundAt(monster.x, monster.y, kSoundFall);
  Tell(player.conn, "The " + monster.name + " falls.");
  if (monster.drop != 0) DropOnGround(monster.x, monster.y, Item{monster.drop, false, 100}, now);
  if (monster.gold > 0) ChangeGold(player, monster.gold);
  GainExperience(player, monster.experience);
}

void World::MonsterAct(Inhabitant& monster, uint32_t now) {
  if (!monster.present) {
    if (!Due(now, monster.back_at)) return;
    monster.present = true;
    monster.life = monster.max_life;
    for (const Player& p : players_) Introduce(p.conn, monster);
    monster.next_act = random_.After(now, 2000, 5000);
    return;
  }
  Player* foe = monster.foe != 0 ? FindPlayerMutable(monster.foe) : nullptr;
  if (foe == nullptr || Distance(foe->x, foe->y, monster.x, monster.y) > 1) {
    monster.foe = 0;
    ActMonster(monster, now);
    return;
  }
  Broadcast(ByteAction(Code(InType::kAnimation), monster.id, kStrikeAnimation));
  Later(now, 600, 0, ByteAction(Code(InType::kAnimation), monster.id, kIdleAnimation));
  Hurt(*foe, monster.damage, now);
  monster.next_act = random_.After(now, 1400, 2000);
}

void World::Hurt(Player& player, int32_t damage, uint32_t now) {
  Sheet& s = player.sheet;
  // A third of the armour is taken off the blow, but at least 1 gets through: damage 10 against
  // armour 9 takes 7, damage 2 against armour 12 takes 1.
  const int32_t taken = std::max(1, damage - s.Armour() / 3);
  s.life -= taken;
  Broadcast(ByteAction(Code(InType::kHitFlash), player.id, kFullFlash));
  // Armour takes its share of the blow now and then.
  Item& armour = s.equipment[kEquipmentArmour];
  if (!armour.Empty() && armour.wear > 10 && random_.Next(4) == 0) {
    --armour.wear;
    SendEquipment(player, kEquipmentArmour);
  }
  if (s.life > 0) {
    Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
    return;
  }
  // Fainting: back on the start cell with half the life; nothing is lost.
  s.life = s.MaxLife() / 2;
  for (Inhabitant& who : inhabitants_) {
    if (who.foe == player.conn) who.foe = 0;
  }
  uint16_t x = world_.start_x, y = world_.start_y;
  // If somebody else stands on the start cell, the first free walkable neighbour in kStepX and
  // kStepY order is taken. With none free, the player is put on the start cell all the same.
  if (Occupied(x, y, player.id)) {
    for (int d = 0; d < 8; ++d) {
      const int nx = x + kStepX[d], ny = y + kStepY[d];
      if (map_.IsWalkable(nx, ny) && !Occupied(nx, ny, player.id)) {
        x = static_cast<uint16_t>(nx);
        y = static_cast<uint16_t>(ny);
        break;
      }
    }
  }
  player.x = x;
  player.y = y;
  Broadcast(CellAction(Code(InType::kPlace), player.id, player.dir, x, y));
  Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
  Tell(player.conn, "You faint, and wake up in the town.");
  (void)now;
}

void World::GainExperience(Player& player, int32_t amount) {
  Sheet& s = player.sheet;
  s.experience += amount;
  Send(player.conn, Figure32(InType::kExperience, s.experience));
  bool up = false;
  // One large gain can pass several levels, each adding 3 points, so two levels give 6. At level
  // 99 the loop stops, while experience goes on counting.
  while (s.experience >= s.NextLevel() && s.level < 99) {
    ++s.level;
    s.points = static_cast<uint16_t>(s.points + 3);
    up = true;
  }
  if (!up) {
    SendFigures(player);
    return;
  }
  s.life = s.MaxLife();
  s.mana = s.MaxMana();
  SendFigures(player);
  Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
  Send(player.conn, Figure16(InType::kMana, static_cast<uint16_t>(s.mana)));
  Send(player.conn,
       ChatLine("You reach level " + std::to_string(s.level) + ": three attribute points to spend.",
                kLevelColour, 0));
  Broadcast(ByteAction(Code(InType::kOneShotEffect), player.id, kLevelBurst));
  SoundAt(player.x, player.y, kSoundLevel);
}

void World::Rest(Player& player, uint32_t now) {
  if (!Due(now, player.next_rest)) return;
  // Counted from now and not from the old due time, so a late call gives one step of rest, not
  // several.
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
