// Places and guides: what the NPCs offer in their menus, music and sounds by place, and the
// light of day and night.
#include <algorithm>

#include "platform/clock.h"
#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/world.h"
#include "sound/builtin_effect_names.h"

namespace vh::server {

namespace {

constexpr uint16_t kTitleColour = ColourWord(31, 31, 0);
constexpr uint16_t kTextColour = ColourWord(31, 31, 31);
// Used twice by OpenMenu: sent to the client as the menu's duration and added to the current time
// as the server's own deadline.
constexpr uint16_t kMenuMs = 15000;
constexpr int kMenuReach = 5;  // cells between the player and the guide for a choice to count
constexpr uint8_t kHealBurst = 3;
constexpr uint16_t kSoundPortal = kEffectCasting, kSoundWind = kEffectSwing,
                   kSoundCoins = kEffectCoins;
// The well of the town square, where the villager sends the player.
constexpr uint16_t kWellX = 30, kWellY = 29;

// Item kinds in menu order: a choice is an index into this table, and OpenMenu and Buy both look
// it up, so the row shown is the row sold. Each id must be known to FindItemKind, whose result is
// used directly. The menu message carries at most 16 rows.
constexpr uint8_t kWares[] = {kLifeDrug,     kMagicDrug,  kBread, kLongSword,
                              kWoodenShield, kLeatherCap, 16,     kGoldRing};

// The villager's offers, by the position in the menu.
enum Offer { kHeal, kHistory, kWell, kField, kOfferCount };
// Must keep the order of Offer and of the text lines in OpenMenu, since the client answers with
// the position alone.
constexpr uint16_t kOfferIcons[kOfferCount] = {1, 22, 21, 20};

// The phases of one day: from this part of kDayMs on, this darkness and sight.
struct Phase {
  uint32_t from;  // milliseconds into the day
  uint8_t darkness;
  uint8_t sight;
};
// Must start at 0 and rise by start time, because PhaseAt takes the last entry reached and
// NextLightChange the first one ahead. World::OnKey names the phases by their position here.
constexpr Phase kPhases[] = {
    {0, 0, 0},                  // day
    {5 * 60000, 2, 0},          // dusk
    {6 * 60000, 5, 1},          // night: others only in the line of sight
    {7 * 60000 + 30000, 2, 0},  // dawn
};

// Keeps the last phase whose start is not after the time of day: 400000 ms is past 360000 but
// short of 450000, so it is night. The reference points into kPhases itself, which OnKey relies on
// when it compares addresses.
const Phase& PhaseAt(uint32_t now) {
  const uint32_t t = now % World::kDayMs;
  const Phase* phase = &kPhases[0];
  for (const Phase& p : kPhases) {
    if (t >= p.from) phase = &p;
  }
  return *phase;
}

}  // namespace

uint8_t World::DarknessAt(uint32_t now) const {
  return PhaseAt(now).darkness;
}

uint8_t World::SightAt(uint32_t now) const {
  return PhaseAt(now).sight;
}

// The comparison is strict, so a time exactly on a phase start yields the following one. At 320000
// ms into the day the next start is 360000, giving now + 40000; after the last phase has begun,
// the change is the start of the next day.
uint32_t World::NextLightChange(uint32_t now) const {
  const uint32_t t = now % kDayMs;
  for (const Phase& p : kPhases) {
    if (p.from > t) return now + (p.from - t);
  }
  return now + (kDayMs - t);
}

void World::ChangeLight(uint32_t now) {
  const Phase& phase = PhaseAt(now);
  // Comparing darkness alone is enough: phases in the table with equal darkness also have equal
  // sight.
  if (phase.darkness != darkness_) {
    darkness_ = phase.darkness;
    Broadcast(DarknessAndSight(phase.darkness, phase.sight));
  }
  if (Due(now, next_ambient_)) {
    // The wind over an open place now and then.
    if (world_.portal_y != 0 && world_.quiet_row == 0) {
      for (const Player& p : players_) {
        // The effect number goes low byte first at offset 6, after the type and five zeros.
        Send(p.conn, Message{Code(InType::kSoundEffect), 0, 0, 0, 0, 0,
                             static_cast<uint8_t>(kSoundWind & 0xFF),
                             static_cast<uint8_t>(kSoundWind >> 8)});
      }
    }
    // Rescheduled even when the map plays no wind, so the timer does not stay due on every call.
    next_ambient_ = random_.After(now, 15000, 30000);
  }
}

// Rows above quiet_row get the northern music: with a value of 10, row 9 does and row 10 does not.
// The column plays no part.
uint16_t World::MusicAt(int, int y) const {
  return y < world_.quiet_row ? world_.north_music : world_.music;
}

void World::Arrived(Player& player) {
  const uint16_t music = MusicAt(player.x, player.y);
  // The last music sent is remembered per player, so walking within one area does not restart it.
  if (music != player.music) {
    player.music = music;
    Send(player.conn, Music(music));
  }
  // A portal position of 0, 0 means the map has none; one nonzero coordinate is enough to make it
  // count.
  if ((world_.portal_x != 0 || world_.portal_y != 0) && player.x == world_.portal_x &&
      player.y == world_.portal_y) {
    SoundAt(player.x, player.y, kSoundPortal);
    sink_.Portal(player.conn);
  }
}

void World::OnKey(Player& player, uint8_t type, uint32_t now) {
  const Sheet& s = player.sheet;
  if (type == Code(OutType::kSoundOn)) {
    // Sends the remembered music again without the change test in Arrived, which would hold it
    // back.
    Send(player.conn, Music(player.music));
  } else if (type == Code(OutType::kKeyQ)) {
    Tell(player.conn, std::string(world_.map_title) + ", " + std::to_string(player.x) + ":" +
                          std::to_string(player.y) + ".");
  } else if (type == Code(OutType::kKeyW)) {
    static constexpr const char* kTimes[] = {"It is day.", "Dusk falls.", "It is night.",
                                             "Dawn breaks."};
    // Recovers the phase's index by address, since PhaseAt returns the entry and not its position;
    // kTimes must therefore list its texts in table order.
    size_t phase = 0;
    for (size_t i = 0; i < std::size(kPhases); ++i) {
      if (&kPhases[i] == &PhaseAt(now)) phase = i;
    }
    Tell(player.conn, kTimes[phase]);
  } else if (type == Code(OutType::kKeyE)) {
    Tell(player.conn, "Life " + std::to_string(s.life) + "/" + std::to_string(s.MaxLife()) +
                          ", mana " + std::to_string(s.mana) + "/" + std::to_string(s.MaxMana()) +
                          ", gold " + std::to_string(s.gold) + ".");
  }
}

void World::OpenMenu(Player& player, const Inhabitant& npc, uint32_t now) {
  std::vector<uint16_t> icons;
  std::string lines;
  std::string title;
  if (npc.name == "Merchant") {
    title = "Merchant's wares";
    for (uint8_t id : kWares) {
      const ItemKind* kind = FindItemKind(id);
      icons.push_back(kind->icon);
      // The comma ends a menu line, so each icon needs exactly one, and a comma inside an item
      // name would shift the lines after it.
      lines += std::string(kind->name) + " for " + std::to_string(kind->price) + " gold,";
    }
  } else {
    title = npc.name;
    for (uint16_t icon : kOfferIcons) icons.push_back(icon);
    lines = "Heal my wounds,Tell me of Varnholt,Show me the well,Take me to the winter field,";
  }
  // The guide's id doubles as the menu id, which OnMenuChoice matches against the answer. Opening
  // another menu overwrites both values, so only the latest one can be answered.
  player.menu = npc.id;
  player.menu_until = now + kMenuMs;
  Send(player.conn, OverlayMenu(static_cast<int32_t>(npc.id), icons, kTitleColour, kTextColour,
                                kMenuMs, title, lines));
}

// The ware must be a valid index into kWares, which OnMenuChoice checks. Gold is tested first,
// then the item is given, and only then is the price taken, so a full bag costs nothing.
void World::Buy(Player& player, size_t ware) {
  const ItemKind* kind = FindItemKind(kWares[ware]);
  if (player.sheet.gold < kind->price) {
    Tell(player.conn, "The " + std::string(kind->name) + " costs " + std::to_string(kind->price) +
                          " gold; you have " + std::to_string(player.sheet.gold) + ".");
    return;
  }
  if (!Give(player, Item{kind->id, true, 100})) {
    Tell(player.conn, "Your bag is full.");
    return;
  }
  ChangeGold(player, -static_cast<int32_t>(kind->price));
  SoundAt(player.x, player.y, kSoundCoins);
}

void World::OnMenuChoice(Player& player, std::span<const uint8_t> message, uint32_t now) {
  // Only the menu this player was shown, while it is open and the guide is within reach.
  const auto request = Decode<MenuChoiceRequest>(message);
  const uint32_t menu = request.MenuId;
  const uint16_t choice = request.Selected;
  if (menu == 0 || menu != player.menu || !Due(player.menu_until, now)) return;
  const Inhabitant* npc = Find(menu);
  if (npc == nullptr || Distance(npc->x, npc->y, player.x, player.y) > kMenuReach) return;
  player.menu = 0;
  if (npc->name == "Merchant") {
    if (choice < std::size(kWares)) Buy(player, choice);
    return;
  }
  switch (choice) {
    case kHeal:
      player.sheet.life = player.sheet.MaxLife();
      Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(player.sheet.life)));
      Broadcast(ByteAction(Code(InType::kOneShotEffect), player.id, kHealBurst));
      Tell(player.conn, npc->name + " heals your wounds.");
      break;
    case kHistory:
      Send(player.conn, TextAt1(InType::kScrollPage, "Scroll2.txt"));
      break;
    case kWell:
      Tell(player.conn, npc->name + ": The well is in the middle of the square; follow me.");
      Send(player.conn, FollowOrder(kWellX, kWellY));
      break;
    case kField:
      sink_.Portal(player.conn);
      break;
    default:
      break;
  }
}

}  // namespace vh::server
