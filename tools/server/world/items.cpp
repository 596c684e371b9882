// Items in use and on the ground: the bag's items used, worn, given, dropped, stored,
// identified and repaired, and what lies on the ground to be picked up.
#include "server/world/items.h"

#include <algorithm>

#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "sound/builtin_effect_names.h"

namespace vh::server {

namespace {

constexpr int32_t kIdentifyCost = 5;
constexpr uint32_t kGroundItemMs = 5 * 60000;
constexpr uint16_t kSoundDrink = kEffectDrinking, kSoundWear = kEffectPutOn,
                   kSoundPickUp = kEffectPickUp;

int32_t RepairCost(const Item& item) {
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr || kind->use < UseKind::kHelmet) return 0;
  return (100 - item.wear) * kind->price / 400 + (item.wear < 100 ? 1 : 0);
}

}  // namespace

void Items::Introduce(uint32_t conn) {
  for (const GroundItem& g : ground_) {
    const ItemKind* kind = FindItemKind(g.item.kind);
    Appearance look{};
    look[0] = kKindItem;
    look[9] = static_cast<uint8_t>(kind->icon);
    Send(conn, AddObject(g.id, 0, g.x, g.y, look, VisualState{},
                         std::string(kind->name) + " : " + std::string(kind->text)));
  }
}

void Items::Consider(Soonest& soonest) const {
  for (const GroundItem& g : ground_) soonest.Consider(g.gone_at);
}

void Items::DropOnGround(uint16_t x, uint16_t y, const Item& item, uint32_t now) {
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

void Items::SweepGround(uint32_t now) {
  for (auto it = ground_.begin(); it != ground_.end();) {
    if (Due(now, it->gone_at)) {
      Broadcast(RemoveObject(it->id));
      it = ground_.erase(it);
    } else {
      ++it;
    }
  }
}

void Items::OnUse(Player& player, std::span<const uint8_t> message) {
  int slot = 0;
  Item* found = BagItem(player, message, slot);
  if (found == nullptr) return;
  Item& item = *found;
  const ItemKind* kind = FindItemKind(item.kind);
  Sheet& s = player.sheet;
  switch (kind->use) {
    case UseKind::kConsume:
      if (message[0] != Code(OutType::kUseItemKind1)) return;
      s.life = std::min(s.MaxLife(), s.life + kind->life);
      s.mana = std::min(s.MaxMana(), s.mana + kind->mana);
      Tell(player.conn, "You use the " + std::string(kind->name) + ".");
      item = Item{};
      belongings_.SendBagSlot(player, slot);
      Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
      Send(player.conn, Figure16(InType::kMana, static_cast<uint16_t>(s.mana)));
      SoundAt(player.x, player.y, kSoundDrink);
      return;
    case UseKind::kRead:
      if (message[0] != Code(OutType::kUseItemKind2)) return;
      Send(player.conn, TextAt1(InType::kScrollPage, "Scroll1.txt"));
      return;
    case UseKind::kNone:
      Tell(player.conn, "The " + std::string(kind->name) + " has no use but its price.");
      return;
    default:
      break;
  }
  // Wearing: the item changes places with what is worn there.
  if (message[0] != Code(OutType::kUseItemKind3)) return;
  const int place = static_cast<int>(kind->use) - static_cast<int>(UseKind::kHelmet);
  std::swap(item, s.equipment[static_cast<size_t>(place)]);
  belongings_.SendBagSlot(player, slot);
  belongings_.SendEquipment(player, place);
  belongings_.SendFigures(player);
  belongings_.UpdateLook(player);
  SoundAt(player.x, player.y, kSoundWear);
}

void Items::OnUseOn(Player& player, std::span<const uint8_t> message) {
  int slot = 0;
  Item* item = BagItem(player, message, slot);
  if (item == nullptr) return;
  const ItemKind* kind = FindItemKind(item->kind);
  const uint32_t target = Decode<UseItemOnRequest>(message).Target;
  Player* other = nullptr;
  for (Player& p : audience_.Players()) {
    if (p.id == target && p.conn != player.conn) other = &p;
  }
  if (kind->use != UseKind::kConsume || other == nullptr ||
      Distance(player.x, player.y, other->x, other->y) > 2) {
    Tell(player.conn, "Nothing happens.");
    return;
  }
  Sheet& s = other->sheet;
  s.life = std::min(s.MaxLife(), s.life + kind->life);
  s.mana = std::min(s.MaxMana(), s.mana + kind->mana);
  Send(other->conn, Figure16(InType::kLife, static_cast<uint16_t>(s.life)));
  Send(other->conn, Figure16(InType::kMana, static_cast<uint16_t>(s.mana)));
  Tell(other->conn, player.name + " gives you a " + std::string(kind->name) + ".");
  Tell(player.conn, "You give " + other->name + " the " + std::string(kind->name) + ".");
  *item = Item{};
  belongings_.SendBagSlot(player, slot);
}

void Items::OnTakeOff(Player& player, std::span<const uint8_t> message) {
  const int place = SlotOf(message, kEquipmentPlaces);
  if (place < 0) return;
  Item& worn = player.sheet.equipment[static_cast<size_t>(place)];
  if (worn.Empty()) return;
  if (!belongings_.Give(player, worn)) {
    Tell(player.conn, "Your bag is full.");
    return;
  }
  worn = Item{};
  belongings_.SendEquipment(player, place);
  belongings_.SendFigures(player);
  belongings_.UpdateLook(player);
}

void Items::OnDrop(Player& player, std::span<const uint8_t> message, uint32_t now) {
  int slot = 0;
  Item* found = BagItem(player, message, slot);
  if (found == nullptr) return;
  Item& item = *found;
  DropOnGround(player.x, player.y, item, now);
  item = Item{};
  belongings_.SendBagSlot(player, slot);
}

void Items::OnPickUp(Player& player, uint32_t now) {
  for (auto it = ground_.begin(); it != ground_.end(); ++it) {
    if (it->x != player.x || it->y != player.y) continue;
    if (!belongings_.Give(player, it->item)) {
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
  for (Inhabitant& who : residents_.All()) {
    if (who.role == Role::kItem && who.present && who.x == player.x && who.y == player.y) {
      const ItemKind* kind = ItemKindByIcon(who.look[9]);
      if (kind == nullptr) {
        // Coins go to the purse, not the bag.
        belongings_.ChangeGold(player, 20);
      } else if (!belongings_.Give(player, Item{kind->id, false, 100})) {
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

void Items::OnEntrust(Player& player, std::span<const uint8_t> message) {
  int slot = 0;
  Item* found = BagItem(player, message, slot);
  if (found == nullptr) return;
  Item& item = *found;
  for (int i = 0; i < kStorageSlots; ++i) {
    Item& stored = player.sheet.storage[static_cast<size_t>(i)];
    if (!stored.Empty()) continue;
    stored = item;
    item = Item{};
    belongings_.SendBagSlot(player, slot);
    belongings_.SendStorageSlot(player, i);
    return;
  }
  Tell(player.conn, "Your storage is full.");
}

void Items::OnFind(Player& player, std::span<const uint8_t> message) {
  const int slot = SlotOf(message, kStorageSlots);
  if (slot < 0) return;
  Item& stored = player.sheet.storage[static_cast<size_t>(slot)];
  if (stored.Empty()) return;
  if (!belongings_.Give(player, stored)) {
    Tell(player.conn, "Your bag is full.");
    return;
  }
  stored = Item{};
  belongings_.SendStorageSlot(player, slot);
}

void Items::OnIdentify(Player& player, std::span<const uint8_t> message, bool equipped) {
  const int slot = SlotOf(message, equipped ? kEquipmentPlaces : kBagSlots);
  if (slot < 0) return;
  Item& item = equipped ? player.sheet.equipment[static_cast<size_t>(slot)]
                        : player.sheet.bag[static_cast<size_t>(slot)];
  if (item.Empty()) return;
  if (!item.identified) {
    if (player.sheet.gold < kIdentifyCost) {
      Tell(player.conn, "Identifying costs 5 gold.");
      return;
    }
    item.identified = true;
    belongings_.ChangeGold(player, -kIdentifyCost);
    if (!equipped) belongings_.SendBagSlot(player, slot);
  }
  Tell(player.conn, ItemDescription(item));
}

void Items::OnRepair(Player& player, std::span<const uint8_t> message, bool all) {
  std::vector<Item*> items;
  if (all) {
    for (Item& worn : player.sheet.equipment) items.push_back(&worn);
  } else {
    const int slot = SlotOf(message, kBagSlots);
    if (slot < 0) return;
    items.push_back(&player.sheet.bag[static_cast<size_t>(slot)]);
  }
  int32_t cost = 0;
  for (const Item* item : items) cost += RepairCost(*item);
  if (cost == 0) {
    Tell(player.conn, "There is nothing to repair.");
    return;
  }
  if (player.sheet.gold < cost) {
    Tell(player.conn, "The repair costs " + std::to_string(cost) + " gold.");
    return;
  }
  for (Item* item : items) item->wear = 100;
  belongings_.ChangeGold(player, -cost);
  if (all) {
    for (int i = 0; i < kEquipmentPlaces; ++i) belongings_.SendEquipment(player, i);
    belongings_.SendFigures(player);
  } else {
    belongings_.SendBagSlot(player, SlotOf(message, kBagSlots));
  }
  Tell(player.conn, "Repaired for " + std::to_string(cost) + " gold.");
}

}  // namespace vh::server
