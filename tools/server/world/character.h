#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vh::server {

// What an item does when the player uses it (the client sends 29, 30 or 34 by this number).
enum class UseKind : uint8_t {
  kNone = 0,
  kConsume = 1,  // drugs and food (29): life and mana back
  kRead = 2,     // scrolls (30): a page opens
  // 3..8 (34): worn in equipment place (kind - 3): helmet, amulet, weapon, armour, shield, ring.
  kHelmet = 3,
  kAmulet = 4,
  kWeapon = 5,
  kArmour = 6,
  kShield = 7,
  kRing = 8,
};

inline constexpr int kBagSlots = 24;
inline constexpr int kEquipmentPlaces = 6;
inline constexpr int kStorageSlots = 12;
inline constexpr int kSpellSlots = 40;
// The spells of the game (1-based; 0 in a slot means none).
inline constexpr uint8_t kSpellCount = 4;
inline constexpr int kEquipmentWeapon = 2;
inline constexpr int kEquipmentArmour = 3;

// One kind of item of the game's catalogue. The icon is its picture in "Item.Atz".
struct ItemKind {
  uint8_t id;
  std::string_view name;
  std::string_view text;  // what the description says after the name
  uint16_t icon;
  UseKind use;
  uint16_t price;          // what the merchant asks; selling brings half
  uint8_t life, mana;      // restored when consumed
  uint8_t armour, damage;  // worn
};

// The catalogue; nullptr for an id it does not hold (0 is never an item).
const ItemKind* FindItemKind(uint8_t id);
// The kind whose picture is the icon (the town's ground items), nullptr when none.
const ItemKind* ItemKindByIcon(uint16_t icon);
// Well-known kinds.
inline constexpr uint8_t kLifeDrug = 1, kMagicDrug = 2, kApple = 3, kBread = 4, kShortSword = 6,
                         kLongSword = 7, kWoodenShield = 11, kLeatherCap = 13, kLeatherArmour = 15,
                         kGoldRing = 18, kAmulet = 20, kScroll = 22;

// One item as a character holds it.
struct Item {
  uint8_t kind = 0;  // 0: nothing
  bool identified = false;
  uint8_t wear = 100;  // condition in percent; worn gear wears down

  bool Empty() const { return kind == 0; }
  bool operator==(const Item&) const = default;
};

// What the client shows of an item: "name,further text" (the name before the first comma).
std::string ItemDescription(const Item& item);

// The figures, the bag, the equipment and the storage of one character.
struct Sheet {
  uint8_t level = 1;
  int32_t experience = 0;
  int32_t gold = 50;
  int32_t life = 0, mana = 0;  // current; the maxima follow from the attributes
  uint16_t strength = 5, magic = 5, speed = 5, vitality = 5;
  uint16_t points = 0;  // unspent attribute points
  std::array<Item, kBagSlots> bag{};
  std::array<Item, kEquipmentPlaces> equipment{};
  std::array<Item, kStorageSlots> storage{};
  std::array<uint8_t, kSpellSlots> spells{};  // the spell book: a spell number per slot

  int32_t MaxLife() const { return 20 + 4 * vitality + 2 * level; }
  int32_t MaxMana() const { return 10 + 3 * magic + level; }
  int32_t Armour() const;
  int32_t Damage() const;  // of one blow
  int32_t ToHit() const { return 50 + 2 * speed; }
  // Experience at which the next level is reached.
  int32_t NextLevel() const { return 20 * level * level; }
  // The first free bag slot, -1 when the bag is full.
  int FreeBagSlot() const;
  bool operator==(const Sheet&) const = default;
};

// The sheet a new character starts with: full life and mana, drugs in the bag, a sword in hand.
Sheet NewSheet();

// The sheet as bytes for the database, and back. Decode takes what it can read and falls back
// to a new sheet for anything it does not understand.
std::vector<uint8_t> EncodeSheet(const Sheet& sheet);
Sheet DecodeSheet(std::span<const uint8_t> bytes);

}  // namespace vh::server
