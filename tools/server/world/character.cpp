#include "server/world/character.h"

#include <algorithm>

#include "data/byte_writer.h"

namespace vh::server {

namespace {

constexpr uint8_t kSheetVersion = 2;  // 1: without the spell book

constexpr ItemKind kItems[] = {
    {kLifeDrug, "LIFE DRUG", "30 life", 1, UseKind::kConsume, 20, 30, 0, 0, 0},
    {kMagicDrug, "MAGIC DRUG", "mana", 2, UseKind::kConsume, 25, 0, 20, 0, 0},
    {kApple, "Apple", "red, 8 life", 3, UseKind::kConsume, 4, 8, 0, 0, 0},
    {kBread, "Bread", "a loaf, 15 life", 4, UseKind::kConsume, 6, 15, 0, 0, 0},
    {kShortSword, "Short sword", "plain", 6, UseKind::kWeapon, 40, 0, 0, 0, 4},
    {kLongSword, "Long sword", "heavy", 7, UseKind::kWeapon, 120, 0, 0, 0, 8},
    {8, "Axe", "splits wood", 8, UseKind::kWeapon, 90, 0, 0, 0, 7},
    {10, "Staff", "a mage's staff", 10, UseKind::kWeapon, 60, 0, 0, 0, 3},
    {kWoodenShield, "Wooden shield", "light", 11, UseKind::kShield, 35, 0, 0, 2, 0},
    {12, "Iron shield", "heavy", 12, UseKind::kShield, 110, 0, 0, 5, 0},
    {kLeatherCap, "Leather cap", "soft", 13, UseKind::kHelmet, 25, 0, 0, 1, 0},
    {14, "Iron helmet", "sturdy", 14, UseKind::kHelmet, 90, 0, 0, 3, 0},
    {kLeatherArmour, "Leather armour", "soft", 15, UseKind::kArmour, 60, 0, 0, 3, 0},
    {16, "Chain mail", "of rings", 16, UseKind::kArmour, 180, 0, 0, 6, 0},
    {17, "Robe", "a mage's robe", 17, UseKind::kArmour, 45, 0, 0, 1, 0},
    {kGoldRing, "Gold ring", "plain gold", 18, UseKind::kRing, 150, 0, 0, 1, 0},
    {19, "Ruby ring", "warm", 19, UseKind::kRing, 220, 0, 0, 2, 1},
    {kAmulet, "Amulet", "an old charm", 20, UseKind::kAmulet, 160, 0, 0, 2, 0},
    {kScroll, "Scroll", "town history", 22, UseKind::kRead, 10, 0, 0, 0, 0},
    {23, "Green gem", "precious", 23, UseKind::kNone, 80, 0, 0, 0, 0},
    {24, "Blue gem", "rare", 24, UseKind::kNone, 120, 0, 0, 0, 0},
    {28, "Fish", "fresh, 12 life", 28, UseKind::kConsume, 5, 12, 0, 0, 0},
    {29, "Mushroom", "6 mana", 29, UseKind::kConsume, 5, 0, 6, 0, 0},
};

// Reads little-endian fields, zero past the end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint8_t U8() { return pos_ < bytes_.size() ? bytes_[pos_++] : (ok_ = false, 0); }
  uint16_t U16() { return static_cast<uint16_t>(U8() | U8() << 8); }
  int32_t I32() { return static_cast<int32_t>(U16() | static_cast<uint32_t>(U16()) << 16); }
  bool Ok() const { return ok_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

void WriteItem(ByteWriter& w, const Item& item) {
  w.U8(item.kind);
  w.U8(item.identified ? 1 : 0);
  w.U8(item.wear);
}

Item ReadItem(Reader& r) {
  Item item;
  item.kind = r.U8();
  item.identified = r.U8() != 0;
  item.wear = std::min<uint8_t>(r.U8(), 100);
  if (FindItemKind(item.kind) == nullptr) item = Item{};
  return item;
}

}  // namespace

const ItemKind* FindItemKind(uint8_t id) {
  for (const ItemKind& kind : kItems) {
    if (kind.id == id) return &kind;
  }
  return nullptr;
}

const ItemKind* ItemKindByIcon(uint16_t icon) {
  for (const ItemKind& kind : kItems) {
    if (kind.icon == icon) return &kind;
  }
  return nullptr;
}

std::string ItemDescription(const Item& item) {
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr) return {};
  std::string text = std::string(kind->name) + "," + std::string(kind->text);
  if (item.identified) {
    if (kind->damage != 0) text += ", damage " + std::to_string(kind->damage);
    if (kind->armour != 0) text += ", armour " + std::to_string(kind->armour);
    text += ", worth " + std::to_string(kind->price / 2) + " gold";
  }
  if (kind->use >= UseKind::kHelmet) text += ", condition " + std::to_string(item.wear) + "%";
  return text;
}

int32_t Sheet::Armour() const {
  int32_t armour = 0;
  for (const Item& item : equipment) {
    if (const ItemKind* kind = FindItemKind(item.kind)) armour += kind->armour * item.wear / 100;
  }
  return armour;
}

int32_t Sheet::Damage() const {
  int32_t damage = 1 + strength / 2;
  const Item& weapon = equipment[kEquipmentWeapon];
  if (const ItemKind* kind = FindItemKind(weapon.kind)) {
    damage += std::max(1, kind->damage * weapon.wear / 100);
  }
  return damage;
}

int Sheet::FreeBagSlot() const {
  for (int i = 0; i < kBagSlots; ++i) {
    if (bag[static_cast<size_t>(i)].Empty()) return i;
  }
  return -1;
}

Sheet NewSheet() {
  Sheet s;
  s.life = s.MaxLife();
  s.mana = s.MaxMana();
  s.bag[0] = {kLifeDrug, true, 100};
  s.bag[1] = {kLifeDrug, true, 100};
  s.bag[2] = {kMagicDrug, true, 100};
  s.bag[3] = {kApple, true, 100};
  s.bag[4] = {kScroll, true, 100};
  s.equipment[kEquipmentWeapon] = {kShortSword, true, 100};
  s.equipment[kEquipmentArmour] = {kLeatherArmour, true, 100};
  for (uint8_t i = 0; i < kSpellCount; ++i) s.spells[i] = static_cast<uint8_t>(i + 1);
  return s;
}

std::vector<uint8_t> EncodeSheet(const Sheet& s) {
  ByteWriter w;
  w.U8(kSheetVersion);
  w.U8(s.level);
  w.I32(s.experience);
  w.I32(s.gold);
  w.I32(s.life);
  w.I32(s.mana);
  for (uint16_t v : {s.strength, s.magic, s.speed, s.vitality, s.points}) w.U16(v);
  for (const Item& item : s.bag) WriteItem(w, item);
  for (const Item& item : s.equipment) WriteItem(w, item);
  for (const Item& item : s.storage) WriteItem(w, item);
  for (uint8_t spell : s.spells) w.U8(spell);
  return w.Take();
}

Sheet DecodeSheet(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  const uint8_t version = r.U8();
  if (version != 1 && version != kSheetVersion) return NewSheet();
  Sheet s = NewSheet();
  s.level = std::max<uint8_t>(r.U8(), 1);
  s.experience = std::max(r.I32(), 0);
  s.gold = std::max(r.I32(), 0);
  s.life = r.I32();
  s.mana = r.I32();
  s.strength = r.U16();
  s.magic = r.U16();
  s.speed = r.U16();
  s.vitality = r.U16();
  s.points = r.U16();
  for (Item& item : s.bag) item = ReadItem(r);
  for (Item& item : s.equipment) item = ReadItem(r);
  for (Item& item : s.storage) item = ReadItem(r);
  if (version >= 2) {
    for (uint8_t& spell : s.spells) {
      spell = r.U8();
      if (spell > kSpellCount) spell = 0;
    }
  }
  if (!r.Ok()) return NewSheet();
  s.life = std::clamp(s.life, 1, s.MaxLife());
  s.mana = std::clamp(s.mana, 0, s.MaxMana());
  return s;
}

}  // namespace vh::server
