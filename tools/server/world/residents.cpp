#include "server/world/residents.h"

#include <algorithm>

#include "server/world/world_map.h"

namespace vh::server {

namespace {

// Animation numbers of the NPC and monster tables below.
constexpr uint8_t kIdleAnimation = 0;
constexpr uint8_t kWalkAnimation = 1;
constexpr uint8_t kStrikeAnimation = 2;
constexpr uint8_t kCastAnimation = 3;
constexpr uint8_t kRunAnimation = 4;

// Effect numbers of the data set's "e" libraries.
constexpr uint8_t kFireBolt = 4, kExplosion = 5, kLaunchSwirl = 6, kIceShard = 8, kSparkle = 10;
constexpr uint8_t kFullFlash = 100;

// Frame ranges of the body layout for a creature facing dir: idle, walk, strike, cast, run,
// and a still stand for the rest.
AnimationTable CreatureTable(uint16_t dir) {
  const int base = (dir & 7) * 16;
  AnimationTable table{};
  const int ranges[5][2] = {{11, 2}, {1, 4}, {5, 3}, {8, 3}, {13, 3}};
  for (int n = 0; n < 10; ++n) {
    const int first = n < 5 ? ranges[n][0] : 0;
    const int count = n < 5 ? ranges[n][1] : 1;
    table[static_cast<size_t>(2 * n)] = static_cast<uint8_t>(base + first);
    table[static_cast<size_t>(2 * n + 1)] = static_cast<uint8_t>(count);
  }
  return table;
}

// Direction from cell 1 towards cell 2 by the signs of the differences (4 when equal).
uint16_t Toward(int x1, int y1, int x2, int y2) {
  const int dx = (x2 > x1) - (x2 < x1);
  const int dy = (y2 > y1) - (y2 < y1);
  for (uint16_t d = 0; d < 8; ++d) {
    if (kStepX[d] == dx && kStepY[d] == dy) return d;
  }
  return 4;
}

struct MonsterStats {
  std::string_view name;
  int32_t life, damage, experience, gold;
  uint8_t drop;
};
constexpr MonsterStats kMonsters[] = {
    {"Slime", 18, 3, 12, 4, kApple},
    {"Wolf", 34, 5, 30, 9, kBread},
    {"Ghost", 55, 8, 60, 20, kAmulet},
};

}  // namespace

Appearance MissileLook(uint8_t flight) {
  Appearance look{};
  look[0] = kKindStandingSpell;
  look[2] = kLaunchSwirl;
  look[3] = flight;
  look[4] = kExplosion;
  return look;
}

Residents::Residents(const WorldScene& scene, uint32_t now)
    : WorldPart(scene), crier_lines_(SplitLines(scene.world.crier_lines)) {
  Populate(now);
  next_chat_ = random_.After(now, 8000, 14000);
  next_missile_ = random_.After(now, 4000, 7000);
}

const Inhabitant* Residents::Find(uint32_t id) const {
  for (const Inhabitant& who : inhabitants_) {
    if (who.id == id) return &who;
  }
  return nullptr;
}

Inhabitant* Residents::Find(uint32_t id) {
  return const_cast<Inhabitant*>(static_cast<const Residents*>(this)->Find(id));
}

Inhabitant* Residents::BlockerAt(int x, int y) {
  for (Inhabitant& who : inhabitants_) {
    if (Blocks(who.role) && who.present && who.x == x && who.y == y) return &who;
  }
  return nullptr;
}

bool Residents::Occupied(int x, int y, uint32_t except) const {
  if (audience_.At(x, y, except) != nullptr) return true;
  for (const Inhabitant& who : inhabitants_) {
    if (who.id != except && Blocks(who.role) && who.present && who.x == x && who.y == y) {
      return true;
    }
  }
  return false;
}

bool Residents::WalkerMayEnter(const Inhabitant& who, int x, int y) const {
  return map_.IsWalkable(x, y) && Distance(x, y, who.home_x, who.home_y) <= who.range &&
         !Occupied(x, y, who.id);
}

void Residents::Advance(uint32_t now) {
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

void Residents::Consider(Soonest& soonest) const {
  soonest.Consider(next_chat_);
  soonest.Consider(next_missile_);
  for (const Inhabitant& who : inhabitants_) {
    if (who.role == Role::kItem) {
      if (!who.present) soonest.Consider(who.back_at);
    } else if (who.role == Role::kMonster && !who.present) {
      soonest.Consider(who.back_at);
    } else if (who.role != Role::kStandingSpell) {
      soonest.Consider(who.next_act);
    }
  }
}

void Residents::Populate(uint32_t now) {
  uint32_t id = kFirstResidentId;
  for (const Resident& r : world_.residents) {
    Inhabitant who;
    who.role = r.role;
    who.id = id++;
    who.name = std::string(r.name);
    who.full_text = r.full_text.empty() ? who.name : who.name + " : " + std::string(r.full_text);
    who.x = who.home_x = r.x;
    who.y = who.home_y = r.y;
    who.dir = r.dir;
    who.range = r.range;
    who.frame_delay = r.frame_delay;
    who.lines = SplitLines(r.lines);
    switch (r.role) {
      case Role::kPerson: {
        who.look[0] = kKindCharacter;
        const auto parts = BodyParts(r.sprite);
        std::copy(parts.begin(), parts.end(), who.look.begin() + 1);
        break;
      }
      case Role::kFighter:
        who.look[0] = kKindFighter;
        who.look[9] = r.sprite;
        who.visual[7] = 1;  // the quicker animation set
        break;
      case Role::kNpc:
      case Role::kMonster:
        who.look[0] = r.role == Role::kNpc ? kKindNpcSprite : kKindMonsterSprite;
        who.look[2] = kIdleAnimation;
        who.look[9] = r.sprite;
        who.table = CreatureTable(r.dir);
        if (r.role == Role::kMonster) {
          MonsterStats stats{who.name, 25, 4, 20, 5, kLifeDrug};
          for (const MonsterStats& m : kMonsters) {
            if (m.name == who.name) stats = m;
          }
          who.life = who.max_life = stats.life;
          who.damage = stats.damage;
          who.experience = stats.experience;
          who.gold = stats.gold;
          who.drop = stats.drop;
        }
        break;
      case Role::kItem:
        who.look[0] = kKindItem;
        who.look[9] = r.sprite;
        who.look[10] = 0;
        break;
      case Role::kStandingSpell:
        who.look[0] = kKindStandingSpell;
        who.look[9] = r.sprite;
        who.look[12] = r.range;
        break;
    }
    who.next_act = random_.After(now, 500, 3000);
    inhabitants_.push_back(std::move(who));
  }
}

void Residents::Introduce(uint32_t conn, const Inhabitant& who) {
  switch (who.role) {
    case Role::kPerson:
    case Role::kFighter:
    case Role::kItem:
      if (who.present) {
        Send(conn, AddObject(who.id, who.dir, who.x, who.y, who.look, who.visual, who.full_text));
      }
      break;
    case Role::kStandingSpell:
      Send(conn, AddObject(who.id, who.dir, who.x, who.y, who.look, who.visual, ""));
      break;
    case Role::kNpc:
      Send(conn, AddCreature(Code(InType::kAddNpc), who.id, who.dir, who.x, who.y, who.look,
                             who.frame_delay, who.table, who.name));
      break;
    case Role::kMonster:
      if (!who.present) break;
      Send(conn, AddCreature(Code(InType::kAddMonster), who.id, who.dir, who.x, who.y, who.look,
                             who.frame_delay, who.table, who.name));
      break;
  }
}

void Residents::ActWalker(Inhabitant& who, uint32_t now) {
  const int roll = random_.Between(0, 99);
  if (roll < 65) {
    // A step: mostly straight on, else a new direction; a few tries before giving up.
    for (int attempt = 0; attempt < 4; ++attempt) {
      const uint16_t dir =
          attempt == 0 && random_.Next(100) < 60 ? who.dir : static_cast<uint16_t>(random_.Next(8));
      const int nx = who.x + kStepX[dir];
      const int ny = who.y + kStepY[dir];
      if (!WalkerMayEnter(who, nx, ny)) continue;
      Broadcast(CellAction(Code(InType::kStep), who.id, dir, who.x, who.y));
      who.x = static_cast<uint16_t>(nx);
      who.y = static_cast<uint16_t>(ny);
      who.dir = dir;
      // A step plays eight frames of at least 40 ms each; leave time for it.
      who.next_act = random_.After(now, 600, 1100);
      return;
    }
  }
  if (roll < 80 || (roll < 88 && who.lines.empty())) {
    who.dir = static_cast<uint16_t>(random_.Next(8));
    Broadcast(DirAction(Code(InType::kTurn), who.id, who.dir));
    who.next_act = random_.After(now, 500, 1000);
  } else if (roll < 88) {
    Say(who);
    who.next_act = random_.After(now, 1500, 3000);
  } else if (who.role == Role::kFighter && roll < 94) {
    Broadcast(DirAction(Code(InType::kStrike), who.id, who.dir));
    who.next_act = random_.After(now, 700, 1200);
  } else {
    who.next_act = random_.After(now, 800, 2000);
  }
}

void Residents::ActNpc(Inhabitant& who, uint32_t now) {
  Say(who);
  if (random_.Next(2) == 0) {
    Broadcast(ByteAction(Code(InType::kAnimation), who.id, kCastAnimation));
    Later(now, 1500, 0, ByteAction(Code(InType::kAnimation), who.id, kIdleAnimation));
  }
  who.next_act = random_.After(now, 7000, 14000);
}

void Residents::ActMonster(Inhabitant& who, uint32_t now) {
  constexpr uint8_t kMoods[] = {kWalkAnimation, kStrikeAnimation, kRunAnimation};
  Broadcast(ByteAction(Code(InType::kAnimation), who.id, kMoods[random_.Next(3)]));
  const int busy = random_.Between(1200, 2500);
  Later(now, static_cast<uint32_t>(busy), 0,
        ByteAction(Code(InType::kAnimation), who.id, kIdleAnimation));
  who.next_act = now + static_cast<uint32_t>(busy + random_.Between(2000, 5000));
}

void Residents::CastMissile(uint32_t now) {
  Inhabitant* caster = nullptr;
  for (Inhabitant& who : inhabitants_) {
    if (who.role == Role::kFighter && who.name == "Mage") caster = &who;
  }
  if (caster == nullptr) {
    for (Inhabitant& who : inhabitants_) {
      if (who.role == Role::kFighter) caster = &who;
    }
  }
  if (caster == nullptr) return;
  // The nearest player within eight cells is the target, else a cell nearby.
  const Player* target = nullptr;
  for (const Player& p : audience_.Players()) {
    const int d = Distance(caster->x, caster->y, p.x, p.y);
    if (d <= 8 && (target == nullptr || d < Distance(caster->x, caster->y, target->x, target->y))) {
      target = &p;
    }
  }
  int tx = 0, ty = 0;
  if (target != nullptr) {
    tx = target->x;
    ty = target->y;
  } else {
    tx = std::clamp(caster->x + random_.Between(-6, 6), 0, std::max(map_.Width() - 1, 0));
    ty = std::clamp(caster->y + random_.Between(-6, 6), 0, std::max(map_.Height() - 1, 0));
  }
  const uint8_t flight = (missiles_cast_ % 2 == 0) ? kFireBolt : kIceShard;
  // Every fourth cast is a burst: eight missiles that curve in on the target.
  const uint8_t pattern = (missiles_cast_ % 4 == 3) ? 2 : 0;
  ++missiles_cast_;
  Broadcast(MovingSpell(caster->id, static_cast<uint16_t>(tx), static_cast<uint16_t>(ty),
                        MissileLook(flight), pattern, 12, 5, 18));
  if (target != nullptr) {
    Later(now, 1800, 0, ByteAction(Code(InType::kHitFlash), target->id, kFullFlash));
  }
}

void Residents::Face(Inhabitant& who, const Player& player) {
  if (who.role != Role::kPerson && who.role != Role::kFighter) return;
  const uint16_t dir = Toward(who.x, who.y, player.x, player.y);
  if (dir == who.dir) return;
  who.dir = dir;
  Broadcast(DirAction(Code(InType::kTurn), who.id, dir));
}

void Residents::Say(Inhabitant& who) {
  if (who.lines.empty()) return;
  const std::string& line = who.lines[who.next_line % who.lines.size()];
  ++who.next_line;
  Near(who.x, who.y, Speech(who.id, who.name + ": " + line));
}

void Residents::HitLater(Inhabitant& who, uint32_t now, uint32_t delay) {
  switch (who.role) {
    case Role::kPerson:
    case Role::kFighter:
      Later(now, delay, 0, ByteAction(Code(InType::kHitFlash), who.id, kFullFlash));
      Later(now, delay, 0, ByteAction(Code(InType::kOneShotEffect), who.id, kSparkle));
      break;
    case Role::kMonster:
      // Monsters take no flash: they rear up instead.
      Later(now, delay, 0, ByteAction(Code(InType::kAnimation), who.id, kStrikeAnimation));
      Later(now, delay + 1200, 0, ByteAction(Code(InType::kAnimation), who.id, kIdleAnimation));
      who.next_act = now + delay + 3000;
      break;
    default:
      break;
  }
}

}  // namespace vh::server
