#include "server/world/world_population.h"

#include <set>
#include <utility>

#include "kit/sprite_layout.h"
#include "kit/town_layout.h"
#include "server/world/world_map.h"

namespace vh::server {

namespace {

// Sprite numbers of the data set's "m", "n", "o" libraries and effect numbers.
constexpr uint8_t kGuard = 1, kMage = 2;
constexpr uint8_t kVillager = 1, kMerchant = 2;
constexpr uint8_t kSlime = 1, kWolf = 2, kGhost = 3;
// The portals between the two worlds, and where the field's visitors arrive.
constexpr uint16_t kTownPortalX = 33, kTownPortalY = 38;
constexpr uint16_t kFieldStartX = 16, kFieldStartY = 7;
constexpr uint16_t kFieldPortalX = 15, kFieldPortalY = 6;
// Item images of "Item.Atz".
constexpr uint8_t kRedPotion = 1, kBluePotion = 2, kApple = 3, kGold = 5, kLongSword = 7;

constexpr Resident kTownResidents[] = {
    {Role::kPerson, "Aldren", "a traveller", 30, 34, 4, 1, 5, 0,
     "Fine weather for the road.|Have you seen the lake up north?|My boots are worn through."},
    {Role::kPerson, "Brisa", "the baker's girl", 36, 30, 2, 3, 5, 0,
     "Fresh bread at dawn!|Mind the well, it is deep.|The square is busy today."},
    {Role::kPerson, "Corvin", "a bard", 27, 35, 6, 2, 6, 0,
     "La la la...|A song for a coin?|I once sang for the lake spirit."},
    {Role::kFighter, "Guard", "of the watch", 37, 33, 0, kGuard, 4, 0,
     "Keep the peace, stranger.|All quiet on the square.|Move along."},
    {Role::kFighter, "Mage", "student of fire", 34, 27, 4, kMage, 3, 0,
     "Stand back!|Fire answers to me.|One more spell, then tea."},
    {Role::kNpc, "Villager", "", 28, 30, 4, kVillager, 0, 180,
     "Welcome to Varnholt!|The merchant has new wares.|Beware the ghost by the rocks."},
    {Role::kNpc, "Merchant", "", 36, 27, 4, kMerchant, 0, 200,
     "Potions, swords, apples!|Best prices in town.|Come closer, have a look."},
    {Role::kMonster, "Slime", "", 40, 38, 4, kSlime, 0, 160, ""},
    {Role::kMonster, "Wolf", "", 25, 38, 4, kWolf, 0, 140, ""},
    {Role::kMonster, "Ghost", "", 38, 23, 4, kGhost, 0, 220, ""},
    {Role::kItem, "Red potion", "heals", 34, 35, 0, kRedPotion, 0, 0, ""},
    {Role::kItem, "Blue potion", "mana", 32, 30, 0, kBluePotion, 0, 0, ""},
    {Role::kItem, "Gold coins", "a purse", 31, 36, 0, kGold, 0, 0, ""},
    {Role::kItem, "Long sword", "heavy", 29, 32, 0, kLongSword, 0, 0, ""},
    {Role::kItem, "Apple", "red and crisp", 35, 31, 0, kApple, 0, 0, ""},
    {Role::kStandingSpell, "", "", 36, 36, 2, vh::kit::kFirePillar, 1, 0, ""},
};

constexpr WorldDefinition kTown = {
    "Town.map",
    "Varnholt",
    vh::kit::kStartX,
    vh::kit::kStartY,
    4,
    0,
    kTownResidents,
    "[Crier] The market on the square is open.|"
    "[Crier] A ghost was seen by the rocks in the north.|"
    "[Crier] The well water is safe to drink.|"
    "[Crier] Travellers, rest by the lake.",
    "qdtil.til,qdobj.obj",
    1,
    3,
    24,
    kTownPortalX,
    kTownPortalY,
};

constexpr Resident kFieldResidents[] = {
    {Role::kMonster, "Wolf", "", 12, 8, 2, kWolf, 0, 140, ""},
    {Role::kMonster, "Slime", "", 24, 10, 6, kSlime, 0, 160, ""},
    {Role::kMonster, "Ghost", "", 14, 22, 4, kGhost, 0, 220, ""},
    {Role::kPerson, "Hunter", "of the field", 22, 6, 4, 4, 4, 0,
     "Cold out here.|The wolves are hungry this winter.|The town lies through the stones."},
    {Role::kItem, "Mushroom", "6 mana", 24, 9, 0, 29, 0, 0, ""},
    {Role::kItem, "Fish", "from the pond", 25, 19, 0, 28, 0, 0, ""},
};

constexpr WorldDefinition kField = {
    "Field.map",
    "Winter field",
    kFieldStartX,
    kFieldStartY,
    4,
    0,
    kFieldResidents,
    "[Hunter] Wolves were heard by the pond.|[Hunter] Keep to the road; the snow is deep.",
    "qdtil2.til,qdobj2.obj",
    2,
    2,
    0,
    kFieldPortalX,
    kFieldPortalY,
};

}  // namespace

const WorldDefinition& TownWorld() {
  return kTown;
}

const WorldDefinition& FieldWorld() {
  return kField;
}

std::span<const uint8_t, 8> BodyParts(int index) {
  constexpr int count = static_cast<int>(std::size(vh::kit::kBodyParts));
  const int i = ((index % count) + count) % count;
  return std::span<const uint8_t, 8>(vh::kit::kBodyParts[i], 8);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t bar = text.find('|');
    lines.emplace_back(text.substr(0, bar));
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return lines;
}

bool Blocks(Role role) {
  return role == Role::kPerson || role == Role::kFighter || role == Role::kNpc ||
         role == Role::kMonster;
}

bool CheckWorld(const WorldDefinition& world, const WorldMap& map, std::string& error) {
  auto at = [](const Resident& r) {
    return std::string(r.name.empty() ? "standing spell" : r.name) + " at " + std::to_string(r.x) +
           "," + std::to_string(r.y);
  };
  if (!map.IsWalkable(world.start_x, world.start_y)) {
    error = "the start cell " + std::to_string(world.start_x) + "," +
            std::to_string(world.start_y) + " cannot be walked on";
    return false;
  }
  if ((world.portal_x != 0 || world.portal_y != 0) &&
      !map.IsWalkable(world.portal_x, world.portal_y)) {
    error = "the portal cell cannot be walked on";
    return false;
  }
  std::set<std::pair<int, int>> taken = {{world.start_x, world.start_y}};
  for (const Resident& r : world.residents) {
    if (!map.IsWalkable(r.x, r.y)) {
      error = at(r) + ": the cell cannot be walked on";
      return false;
    }
    if (Blocks(r.role) && !taken.insert({r.x, r.y}).second) {
      error = at(r) + ": the cell is taken";
      return false;
    }
    if (r.dir > 7) {
      error = at(r) + ": bad direction";
      return false;
    }
  }
  return true;
}

}  // namespace vh::server
