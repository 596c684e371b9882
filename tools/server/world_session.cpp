/*
 * Runs a small living world for one connection: client requests change the player and residents,
 * timers make the residents act, and both put whole messages into one outbox that the caller takes
 * away. A log-on fills the world and starts its timers; until then only probes, log-ons and leave
 * requests have an effect. After that, the caller passes each request to Receive, asks
 * MillisToNext how long it may wait, and calls Advance to run what is due. Effects that must come
 * later wait in a queue of timed messages which Advance empties. Every random choice draws from
 * one seeded generator, so the order of the draws is part of what a seed replays.
 */
#include "server/world_session.h"

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "server/world_map.h"

namespace vh::server {

namespace {

// Cell offsets by direction, read together with kStepY: 0 is y-1, 2 is x+1, 4 is y+1, 6 is x-1,
// and odd numbers are the diagonals between. A direction must be checked to be 0 to 7 before it
// indexes these.
constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Animation numbers of the NPC and monster tables below.
constexpr uint8_t kIdleAnimation = 0;
constexpr uint8_t kWalkAnimation = 1;
constexpr uint8_t kStrikeAnimation = 2;
constexpr uint8_t kCastAnimation = 3;
constexpr uint8_t kRunAnimation = 4;

// Effect numbers of the data set's "e" libraries.
constexpr uint8_t kHealBurst = 3, kFireBolt = 4, kExplosion = 5, kLaunchSwirl = 6;
constexpr uint8_t kIceShard = 8, kLightning = 9, kSparkle = 10;

constexpr uint8_t kFullFlash = 100;
constexpr uint16_t kChatColour = ColourWord(31, 31, 12);
constexpr uint16_t kNoticeColour = ColourWord(20, 28, 31);

// The spells put into the player's spell book: what the casting sends and what it shows.
struct Spell {
  uint8_t target_kind;  // 2 at a cell (27), 3 along a line (24), 4 no target (25), 5 an object (61)
  uint16_t icon;
  std::string_view description;
  uint8_t flight;  // effect of the missile, 0 for none
  uint8_t effect;  // one-shot effect on the target, 0 for none
};
// The row number is the slot number: EnterWorld announces the rows in this order and OnCast
// indexes them with the slot the client sends back. A row with flight 0 acts directly on its
// target.
constexpr Spell kSpells[] = {
    {3, 1, "Fire bolt,a bolt of flame flung along a line", kFireBolt, 0},
    {2, 2, "Ice shard,a shard of ice thrown at a place", kIceShard, 0},
    {4, 3, "Heal,green light that closes wounds", 0, kHealBurst},
    {5, 4, "Lightning,a bolt from the sky on a foe", 0, kLightning},
};

// The signed difference keeps this right when the millisecond counter wraps: with at = 0xFFFFFFF0
// and now = 0x10 the difference is +32, so the timer is due. It holds while the two times lie less
// than 2^31 ms apart.
bool Due(uint32_t now, uint32_t at) {
  return Elapsed(now, at) >= 0;
}

// Counts steps with diagonals allowed, so the larger axis decides: (2,3) to (5,4) is 3.
int Distance(int x1, int y1, int x2, int y2) {
  return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

// Direction from cell 1 towards cell 2 by the signs of the differences (4 when equal).
uint16_t Toward(int x1, int y1, int x2, int y2) {
  // Each difference shrinks to -1, 0 or 1, the form the step tables hold. From (10,10) to (13,9)
  // gives dx 1 and dy -1, which is direction 1.
  const int dx = (x2 > x1) - (x2 < x1);
  const int dy = (y2 > y1) - (y2 < y1);
  for (uint16_t d = 0; d < 8; ++d) {
    if (kStepX[d] == dx && kStepY[d] == dy) return d;
  }
  // Reached only when both cells are the same, since the tables hold every other pair of signs.
  return 4;
}

// Frame ranges of the body layout for a creature facing dir: idle, walk, strike, cast, run,
// and a still stand for the rest.
AnimationTable CreatureTable(uint16_t dir) {
  // Each direction owns 16 frames. For direction 2 the base is 32, so walking starts at frame 33
  // and runs for 4. The highest frame is 7 * 16 + 15 = 127, which still fits the byte entries.
  const int base = (dir & 7) * 16;
  AnimationTable table{};
  // Pairs of first frame and count; their order must match the animation numbers above, because
  // those numbers select the pair.
  const int ranges[5][2] = {{11, 2}, {1, 4}, {5, 3}, {8, 3}, {13, 3}};
  for (int n = 0; n < 10; ++n) {
    const int first = n < 5 ? ranges[n][0] : 0;
    const int count = n < 5 ? ranges[n][1] : 1;
    // Even entries hold the first frame and odd entries the count, so animation n sits at 2n and
    // 2n+1.
    table[static_cast<size_t>(2 * n)] = static_cast<uint8_t>(base + first);
    table[static_cast<size_t>(2 * n + 1)] = static_cast<uint8_t>(count);
  }
  return table;
}

Appearance MissileLook(uint8_t flight) {
  Appearance look{};
  look[0] = kKindStandingSpell;
  look[2] = kLaunchSwirl;
  look[3] = flight;
  look[4] = kExplosion;
  return look;
}

// Keeps a name from the log-on request printable: control bytes are dropped.
std::string CleanName(const std::string& text) {
  std::string name;
  for (char c : text) {
    // The cast matters where char is signed: without it, bytes from 0x80 up would be negative and
    // be dropped as control bytes.
    if (static_cast<uint8_t>(c) >= 0x20 && c != 0x7F) name += c;
  }
  // A name with nothing printable left still needs something to show in speech and in the welcome
  // line.
  return name.empty() ? "Wanderer" : name;
}

}  // namespace

// The state must not be zero, or the shifts would yield zero forever; the constructor replaces a
// zero seed and the shifts never turn a non-zero state into zero. The state moves on even when
// range is 0, so such a call still uses up one draw.
uint32_t WorldRandom::Next(uint32_t range) {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return range == 0 ? 0 : state_ % range;
}

// Needs high to be at least low. Between(-6, 6) draws from 13 values, 0 to 12, and shifts them
// down by 6.
int WorldRandom::Between(int low, int high) {
  return low + static_cast<int>(Next(static_cast<uint32_t>(high - low + 1)));
}

// World and map are kept by reference, so both must outlive the session.
WorldSession::WorldSession(const WorldDefinition& world, const WorldMap& map, uint32_t seed)
    : world_(world), map_(map), random_(seed), crier_lines_(SplitLines(world.crier_lines)) {}

// Searches residents only: the player's id gives nullptr, like any unknown id. The pointer lasts
// until EnterWorld refills the list.
const Inhabitant* WorldSession::Find(uint32_t id) const {
  for (const Inhabitant& who : inhabitants_) {
    if (who.id == id) return &who;
  }
  return nullptr;
}

Inhabitant* WorldSession::FindMutable(uint32_t id) {
  // Casting const away is sound here because the list itself is not const and this method is only
  // callable on a non-const session.
  return const_cast<Inhabitant*>(static_cast<const WorldSession*>(this)->Find(id));
}

// Looks at residents only, so a blow or spell aimed at the player's own cell does not find the
// player here.
Inhabitant* WorldSession::BlockerAt(int x, int y) {
  for (Inhabitant& who : inhabitants_) {
    if (Blocks(who.role) && who.x == x && who.y == y) return &who;
  }
  return nullptr;
}

// The except id lets a mover ignore itself. The player takes up a cell only once in the game.
bool WorldSession::Occupied(int x, int y, uint32_t except) const {
  if (player_.in_game && except != player_.id && player_.x == x && player_.y == y) return true;
  for (const Inhabitant& who : inhabitants_) {
    if (who.id != except && Blocks(who.role) && who.x == x && who.y == y) return true;
  }
  return false;
}

// The range is a leash around the home cell, not the present one, so a walker cannot drift away:
// range 2 keeps it inside a 5 by 5 square.
bool WorldSession::WalkerMayEnter(const Inhabitant& who, int x, int y) const {
  return map_.IsWalkable(x, y) && Distance(x, y, who.home_x, who.home_y) <= who.range &&
         !Occupied(x, y, who.id);
}

// The swap leaves the outbox empty, so each message is handed over once.
std::vector<Message> WorldSession::TakeOutbox() {
  std::vector<Message> out;
  out.swap(outbox_);
  return out;
}

void WorldSession::Chat(std::string_view text) {
  Send(ChatLine(text, kChatColour, 0));
}

// A zero delay goes straight to the outbox and keeps its place among the messages sent around it.
// Anything else waits for an Advance call at or after its time.
void WorldSession::Later(uint32_t now, uint32_t delay, Message message) {
  if (delay == 0) {
    Send(std::move(message));
    return;
  }
  delayed_.push_back({now + delay, std::move(message)});
}

void WorldSession::Receive(std::span<const uint8_t> message, uint32_t now) {
  if (message.empty()) return;
  const uint8_t type = message[0];
  if (type == from_client::kProbe) {
    Send(ProbeAnswer());
    return;
  }
  // Either request builds the world afresh, even when the player is already in it.
  if (type == from_client::kLogOn || type == from_client::kCreateAccount) {
    // Any ID and password are welcome; the password is not looked at.
    EnterWorld(CleanName(ReadField(message, 1, 32)), now);
    return;
  }
  if (type == from_client::kLeave) {
    closing_ = true;
    return;
  }
  // The handlers below rely on the player's cell and the residents, which exist only after
  // EnterWorld.
  if (!player_.in_game) return;
  switch (type) {
    case from_client::kStep:
      OnStep(message);
      break;
    case from_client::kTurn:
      OnTurn(message);
      break;
    case from_client::kStrike:
      OnStrike(message, now);
      break;
    case from_client::kPickUp:
      OnPickUp(now);
      break;
    case from_client::kTalk:
      OnTalk(message, now);
      break;
    case from_client::kChat:
      OnChat(message);
      break;
    case from_client::kCastLine:
    case from_client::kCastSelf:
    case from_client::kCastCell:
    case from_client::kCastObject:
      OnCast(message, now);
      break;
    default:
      break;
  }
}

// Starts the world over. The queue must be emptied with the residents, because ids are handed out
// from the same first number again and an old message would reach a new resident. The random state
// and the missile and crier counters carry on.
void WorldSession::EnterWorld(const std::string& name, uint32_t now) {
  player_ = PlayerState{true, kPlayerId, name, world_.start_x, world_.start_y, world_.start_dir};
  inhabitants_.clear();
  delayed_.clear();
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
        // The body parts go in from index 1, since index 0 holds the kind.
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
        // Built once for the starting direction; nothing later turns an NPC or monster, so the
        // table stays valid.
        who.table = CreatureTable(r.dir);
        break;
      case Role::kItem:
        who.look[0] = kKindItem;
        who.look[9] = r.sprite;
        who.look[10] = 0;
        break;
      case Role::kStandingSpell:
        who.look[0] = kKindStandingSpell;
        who.look[9] = r.sprite;
        // A standing spell does not walk, so its range field is free to carry this look value
        // instead.
        who.look[12] = r.range;
        break;
    }
    // Random first times keep the residents from all acting in the same moment.
    who.next_act = now + static_cast<uint32_t>(random_.Between(500, 3000));
    inhabitants_.push_back(std::move(who));
  }

  Send(LogOnAccepted());
  Send(SendInterval(kSendIntervalMs));
  for (size_t slot = 0; slot < std::size(kSpells); ++slot) {
    const Spell& s = kSpells[slot];
    Send(SpellSlot(static_cast<uint8_t>(slot), s.target_kind, 1, s.icon, s.description));
  }
  Appearance look{};
  look[0] = kKindCharacter;
  const auto parts = BodyParts(world_.player_body);
  std::copy(parts.begin(), parts.end(), look.begin() + 1);
  Send(EnterMap(0, player_.id, player_.dir, player_.x, player_.y, look, VisualState{}, 0,
                std::string(world_.map_file) + "," + std::string(world_.map_title)));
  // Every item is present at this point, so all residents can be announced without a check.
  for (const Inhabitant& who : inhabitants_) Introduce(who);
  Send(ChatLine("Welcome to Varnholt, " + player_.name +
                    ". Arrows walk, Space strikes, 1-4 choose a spell, the right button casts.",
                kNoticeColour, 0));
  next_chat_ = now + static_cast<uint32_t>(random_.Between(8000, 14000));
  next_missile_ = now + static_cast<uint32_t>(random_.Between(4000, 7000));
}

// The role selects the message form. NPCs and monsters bring their own frame table and delay; the
// others are described by look and visual state. Used on entry and again when an item comes back.
void WorldSession::Introduce(const Inhabitant& who) {
  switch (who.role) {
    case Role::kPerson:
    case Role::kFighter:
    case Role::kItem:
      Send(AddObject(who.id, who.dir, who.x, who.y, who.look, who.visual, who.full_text));
      break;
    case Role::kStandingSpell:
      Send(AddObject(who.id, who.dir, who.x, who.y, who.look, who.visual, ""));
      break;
    case Role::kNpc:
      Send(AddCreature(to_client::kAddNpc, who.id, who.dir, who.x, who.y, who.look, who.frame_delay,
                       who.table, who.name));
      break;
    case Role::kMonster:
      Send(AddCreature(to_client::kAddMonster, who.id, who.dir, who.x, who.y, who.look,
                       who.frame_delay, who.table, who.name));
      break;
  }
}

// Each timer fires at most once per call and is set again from now, not from the time it was due.
// A late call therefore causes no burst of missed actions.
void WorldSession::Advance(uint32_t now) {
  if (!player_.in_game) return;
  for (Inhabitant& who : inhabitants_) {
    if (who.role == Role::kItem) {
      if (!who.present && Due(now, who.back_at)) {
        who.present = true;
        Introduce(who);
      }
      // Items use back_at alone; next_act means nothing for them.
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
        ActMonster(who, now);
        break;
      default:
        // Standing spells do nothing on their own. MillisToNext leaves them out, so this timer
        // does not wake the caller.
        who.next_act = now + 60000;
        break;
    }
  }
  // Delayed messages in the order they fall due.
  std::stable_sort(delayed_.begin(), delayed_.end(),
                   [](const Delayed& a, const Delayed& b) { return Elapsed(a.at, b.at) < 0; });
  // The sort puts the due messages at the front, so they can be sent and erased as one block. It
  // is stable, so messages with the same time, such as a flash and its sparkle, keep the order in
  // which they were queued. Running after the residents, it includes what they have just added.
  size_t done = 0;
  while (done < delayed_.size() && Due(now, delayed_[done].at)) {
    Send(std::move(delayed_[done].message));
    ++done;
  }
  delayed_.erase(delayed_.begin(), delayed_.begin() + static_cast<long>(done));
  if (Due(now, next_chat_)) {
    if (!crier_lines_.empty()) {
      Chat(crier_lines_[next_crier_line_ % crier_lines_.size()]);
      ++next_crier_line_;
    }
    // Set again even when there are no lines, or the overdue timer would keep MillisToNext at 0.
    next_chat_ = now + static_cast<uint32_t>(random_.Between(12000, 20000));
  }
  if (Due(now, next_missile_)) {
    CastMissile(now);
    next_missile_ = now + static_cast<uint32_t>(random_.Between(6000, 10000));
  }
}

// Takes the nearest of all running timers. With the chat 900 ms ahead, the missile 300 ms ahead
// and a delayed message 20 ms overdue, the smallest is -20 and the answer is 0, which keeps -1
// free to mean that no timer runs.
int32_t WorldSession::MillisToNext(uint32_t now) const {
  if (!player_.in_game) return -1;
  int32_t best = Elapsed(next_chat_, now);
  auto consider = [&](uint32_t at) { best = std::min(best, Elapsed(at, now)); };
  consider(next_missile_);
  for (const Inhabitant& who : inhabitants_) {
    if (who.role == Role::kItem) {
      // While an item lies there its back_at is stale and must not count.
      if (!who.present) consider(who.back_at);
    } else if (who.role != Role::kStandingSpell) {
      consider(who.next_act);
    }
  }
  for (const Delayed& d : delayed_) consider(d.at);
  return std::max(best, 0);
}

// One roll from 0 to 99 picks the action: below 65 a step, below 80 a turn, below 88 speech, below
// 94 a strike for fighters, and otherwise a pause. Each branch sets next_act.
void WorldSession::ActWalker(Inhabitant& who, uint32_t now) {
  const int roll = random_.Between(0, 99);
  if (roll < 65) {
    // A step: mostly straight on, else a new direction; a few tries before giving up.
    for (int attempt = 0; attempt < 4; ++attempt) {
      // Only the first try prefers the present direction, at 60 in 100; later tries draw any of
      // the eight, which may repeat a blocked one.
      const uint16_t dir =
          attempt == 0 && random_.Next(100) < 60 ? who.dir : static_cast<uint16_t>(random_.Next(8));
      const int nx = who.x + kStepX[dir];
      const int ny = who.y + kStepY[dir];
      if (!WalkerMayEnter(who, nx, ny)) continue;
      // Sent before the position changes, because the message carries the cell the step starts
      // from.
      Send(CellAction(to_client::kStep, who.id, dir, who.x, who.y));
      who.x = static_cast<uint16_t>(nx);
      who.y = static_cast<uint16_t>(ny);
      who.dir = dir;
      // A step plays eight frames of at least 40 ms each; leave time for it.
      who.next_act = now + static_cast<uint32_t>(random_.Between(600, 1100));
      return;
    }
  }
  // A walker whose four tries all failed also lands here, its roll being below 65, and turns
  // instead. One without lines turns where it would have spoken.
  if (roll < 80 || (roll < 88 && who.lines.empty())) {
    who.dir = static_cast<uint16_t>(random_.Next(8));
    Send(DirAction(to_client::kTurn, who.id, who.dir));
    who.next_act = now + static_cast<uint32_t>(random_.Between(500, 1000));
  } else if (roll < 88) {
    Say(who);
    who.next_act = now + static_cast<uint32_t>(random_.Between(1500, 3000));
  } else if (who.role == Role::kFighter && roll < 94) {
    Send(DirAction(to_client::kStrike, who.id, who.dir));
    who.next_act = now + static_cast<uint32_t>(random_.Between(700, 1200));
  } else {
    who.next_act = now + static_cast<uint32_t>(random_.Between(800, 2000));
  }
}

void WorldSession::ActNpc(Inhabitant& who, uint32_t now) {
  Say(who);
  if (random_.Next(2) == 0) {
    Send(ByteAction(to_client::kAnimation, who.id, kCastAnimation));
    // The return to idle comes well before the next action, which is at least 7000 ms away.
    Later(now, 1500, ByteAction(to_client::kAnimation, who.id, kIdleAnimation));
  }
  who.next_act = now + static_cast<uint32_t>(random_.Between(7000, 14000));
}

void WorldSession::ActMonster(Inhabitant& who, uint32_t now) {
  constexpr uint8_t kMoods[] = {kWalkAnimation, kStrikeAnimation, kRunAnimation};
  Send(ByteAction(to_client::kAnimation, who.id, kMoods[random_.Next(3)]));
  // The same span times the return to idle and the next action: with 1500, idle comes at now +
  // 1500 and the next mood between now + 3500 and now + 6500, so moods do not overlap.
  const int busy = random_.Between(1200, 2500);
  Later(now, static_cast<uint32_t>(busy),
        ByteAction(to_client::kAnimation, who.id, kIdleAnimation));
  who.next_act = now + static_cast<uint32_t>(busy + random_.Between(2000, 5000));
}

// The caster is a fighter named "Mage" if there is one, else any fighter; the last match in the
// list wins. Without a fighter nothing is cast, and Advance still sets the next time.
void WorldSession::CastMissile(uint32_t now) {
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
  int tx = 0, ty = 0;
  const bool at_player = Distance(caster->x, caster->y, player_.x, player_.y) <= 8;
  if (at_player) {
    tx = player_.x;
    ty = player_.y;
  } else {
    // A random cell up to 6 away on each axis, kept on the map. The inner max keeps the upper
    // bound from going below 0, which std::clamp does not allow.
    tx = std::clamp(caster->x + random_.Between(-6, 6), 0, std::max(map_.Width() - 1, 0));
    ty = std::clamp(caster->y + random_.Between(-6, 6), 0, std::max(map_.Height() - 1, 0));
  }
  // Counts 0 to 3 give fire, ice, fire and an ice burst, since a burst falls on an odd count.
  const uint8_t flight = (missiles_cast_ % 2 == 0) ? kFireBolt : kIceShard;
  // Every fourth cast is a burst: eight missiles that curve in on the target.
  const uint8_t pattern = (missiles_cast_ % 4 == 3) ? 2 : 0;
  ++missiles_cast_;
  Send(MovingSpell(caster->id, static_cast<uint16_t>(tx), static_cast<uint16_t>(ty),
                   MissileLook(flight), pattern, 12, 5, 18));
  // The flash is tied to the player's id, not the cell, so it comes even if the player has walked
  // on by then.
  if (at_player) Later(now, 1800, ByteAction(to_client::kHitFlash, player_.id, kFullFlash));
}

void WorldSession::CorrectPlayer() {
  Send(CellAction(to_client::kPlace, player_.id, player_.dir, player_.x, player_.y));
}

void WorldSession::OnStep(std::span<const uint8_t> message) {
  // The client has started the step already; a step that fits is confirmed by silence (an
  // echoed step would make the character walk twice), one that does not is undone by placing
  // the character where the server has it.
  const uint16_t dir = ReadU16(message, 1);
  const uint16_t x = ReadU16(message, 3);
  const uint16_t y = ReadU16(message, 5);
  // The direction is tested before it indexes the step tables. The cell is where the client
  // believes the step starts; if it differs from the server's, the step cannot be judged and the
  // player is put back.
  if (dir > 7 || x != player_.x || y != player_.y) {
    CorrectPlayer();
    return;
  }
  const int nx = x + kStepX[dir];
  const int ny = y + kStepY[dir];
  if (!map_.IsWalkable(nx, ny) || Occupied(nx, ny, player_.id)) {
    // The move is refused but the turn is kept, so the correction shows the player facing the
    // obstacle.
    player_.dir = dir;
    CorrectPlayer();
    return;
  }
  player_.x = static_cast<uint16_t>(nx);
  player_.y = static_cast<uint16_t>(ny);
  player_.dir = dir;
}

void WorldSession::OnTurn(std::span<const uint8_t> message) {
  // Also confirmed by silence: the client has turned already.
  const uint16_t dir = ReadU16(message, 1);
  if (dir <= 7) player_.dir = dir;
}

// NPCs and monsters are left alone because their frame table is fixed to one direction. A message
// goes out only if the direction really changes.
void WorldSession::FacePlayer(Inhabitant& who) {
  if (who.role != Role::kPerson && who.role != Role::kFighter) return;
  const uint16_t dir = Toward(who.x, who.y, player_.x, player_.y);
  if (dir == who.dir) return;
  who.dir = dir;
  Send(DirAction(to_client::kTurn, who.id, dir));
}

// Lines come round in order; next_line only grows and the remainder picks the line, so the empty
// check must come first.
void WorldSession::Say(Inhabitant& who) {
  if (who.lines.empty()) return;
  const std::string& line = who.lines[who.next_line % who.lines.size()];
  ++who.next_line;
  Send(Speech(who.id, who.name + ": " + line));
}

void WorldSession::HitLater(Inhabitant& who, uint32_t now, uint32_t delay) {
  switch (who.role) {
    case Role::kPerson:
    case Role::kFighter:
      Later(now, delay, ByteAction(to_client::kHitFlash, who.id, kFullFlash));
      Later(now, delay, ByteAction(to_client::kOneShotEffect, who.id, kSparkle));
      break;
    case Role::kMonster:
      // Monsters take no flash: they rear up instead.
      Later(now, delay, ByteAction(to_client::kAnimation, who.id, kStrikeAnimation));
      Later(now, delay + 1200, ByteAction(to_client::kAnimation, who.id, kIdleAnimation));
      // With a delay of 200 the monster rears at now + 200, goes idle at now + 1400 and acts on
      // its own again from now + 3200. Without this its own timer could break into the reaction.
      who.next_act = now + delay + 3000;
      break;
    default:
      break;
  }
}

void WorldSession::OnStrike(std::span<const uint8_t> message, uint32_t now) {
  const uint16_t dir = ReadU16(message, 1);
  if (dir > 7) return;
  // The player turns even when the blow meets nobody.
  player_.dir = dir;
  Inhabitant* target = BlockerAt(player_.x + kStepX[dir], player_.y + kStepY[dir]);
  if (target == nullptr) return;
  switch (target->role) {
    case Role::kPerson:
      HitLater(*target, now, 0);
      FacePlayer(*target);
      Send(Speech(target->id, target->name + ": Ouch! Watch it."));
      target->next_act = now + 1500;
      break;
    case Role::kFighter:
      HitLater(*target, now, 0);
      // Turning comes first because the strike below copies the target's direction when it is
      // built, not when it is sent.
      FacePlayer(*target);
      // A fighter strikes back.
      Later(now, 400, DirAction(to_client::kStrike, target->id, target->dir));
      Later(now, 600, ByteAction(to_client::kHitFlash, player_.id, kFullFlash));
      // Leaves room for the blow at 400 ms and the flash at 600 ms before the fighter acts by
      // itself.
      target->next_act = now + 1500;
      break;
    case Role::kMonster:
      HitLater(*target, now, 0);
      break;
    case Role::kNpc:
      Send(Speech(target->id, target->name + ": Please, no fighting here."));
      // Returns early so that no line claims the NPC was struck.
      return;
    default:
      return;
  }
  Chat("You strike " + target->name + ".");
}

void WorldSession::OnPickUp(uint32_t now) {
  for (Inhabitant& who : inhabitants_) {
    if (who.role == Role::kItem && who.present && who.x == player_.x && who.y == player_.y) {
      // The item stays in the list with its id; Advance announces it again once back_at is
      // reached. Only the first item on the player's cell is taken per request.
      who.present = false;
      who.back_at = now + 30000;  // lies there again later, so the demo never runs out
      Send(RemoveObject(who.id));
      Chat("You pick up the " + who.name + ".");
      return;
    }
  }
  Chat("There is nothing here to pick up.");
}

void WorldSession::OnTalk(std::span<const uint8_t> message, uint32_t now) {
  Inhabitant* who = FindMutable(ReadU32(message, 1));
  if (who == nullptr) return;
  if (who->role == Role::kNpc) {
    Say(*who);
  } else if (who->role == Role::kPerson || who->role == Role::kFighter) {
    FacePlayer(*who);
    Say(*who);
    // Holds the walker in place for two seconds, so it does not turn or walk off right after
    // answering.
    who->next_act = now + 2000;
  }
}

void WorldSession::OnChat(std::span<const uint8_t> message) {
  const std::string text = ReadWord(message, 1);
  if (text.empty()) return;
  // Text that looks like a command gets a notice and is not spoken aloud.
  if (text[0] == '@' || text[0] == '/') {
    Chat("The demo server knows no chat commands.");
    return;
  }
  Send(Speech(player_.id, player_.name + ": " + text));
}

// The message type decides where the aim is read: line and object casts carry an id at 3 and a
// cell at 7 and 9, a cell cast has its cell at 3 and 5, and a self cast has only the slot.
void WorldSession::OnCast(std::span<const uint8_t> message, uint32_t now) {
  const uint8_t type = message[0];
  const uint16_t slot = ReadU16(message, 1);
  if (slot >= std::size(kSpells)) return;
  const Spell& spell = kSpells[slot];
  uint32_t target_id = 0;
  // The player's own cell stands in when the message brings no aim.
  int tx = player_.x, ty = player_.y;
  if (type == from_client::kCastLine || type == from_client::kCastObject) {
    target_id = ReadU32(message, 3);
    tx = ReadU16(message, 7);
    ty = ReadU16(message, 9);
  } else if (type == from_client::kCastCell) {
    tx = ReadU16(message, 3);
    ty = ReadU16(message, 5);
  }
  // Id 0 means the cast is aimed at a place, so whoever blocks that cell is the target. An unknown
  // id gives no target, and a missile still flies to the cell.
  Inhabitant* target = target_id != 0 ? FindMutable(target_id) : BlockerAt(tx, ty);
  if (type == from_client::kCastSelf) {
    Send(ByteAction(to_client::kOneShotEffect, player_.id,
                    spell.effect != 0 ? spell.effect : kHealBurst));
    Chat("You feel refreshed.");
    return;
  }
  // Without a blocking target, a spell that has no missile falls through to the missile below and
  // borrows the fire bolt's look.
  if (spell.flight == 0 && target != nullptr && Blocks(target->role)) {
    // A spell that strikes where it is aimed, without a missile.
    if (target->role == Role::kPerson || target->role == Role::kFighter) {
      Send(ByteAction(to_client::kOneShotEffect, target->id,
                      spell.effect != 0 ? spell.effect : kLightning));
    }
    // A person shows the spell's effect at once and the flash and sparkle 200 ms later; a monster
    // only rears up, and an NPC does not react.
    HitLater(*target, now, 200);
    return;
  }
  Send(MovingSpell(player_.id, static_cast<uint16_t>(tx), static_cast<uint16_t>(ty),
                   MissileLook(spell.flight != 0 ? spell.flight : kFireBolt), 0, 12, 5, 18));
  // The delay gives the missile time to fly. The target is settled at casting, so it reacts even
  // if it has left the cell by then.
  if (target != nullptr) HitLater(*target, now, 1500);
}

}  // namespace vh::server
