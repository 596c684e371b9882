// The character's sheet and belongings: figures, the bag, the equipment places and the storage,
// and what the inventory and attributes panels ask of them.
#include <algorithm>

#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/world.h"
#include "sound/builtin_effect_names.h"

namespace vh::server {

namespace {

// Applies what the player asks of the bag, equipment, storage and attributes to the player's
// Sheet. A handler reads a slot number from the message, checks it, changes the sheet and then
// sends the changed slots or figures, so the client is told the state after the change. Items move
// by copying and then clearing the source, or by a swap, so that one item does not end up in two
// places. Bad or empty slots are ignored silently, while refusals such as a full bag or too little
// gold are answered in the chat. Changes of equipment also pass through UpdateLook, since a weapon
// alters what others see.
constexpr int32_t kIdentifyCost = 5;
constexpr uint16_t kSoundDrink = kEffectDrinking, kSoundCoins = kEffectCoins,
                   kSoundWear = kEffectPutOn;

// Equipment colour class by condition: black when sound, then blue, green, red as it wears.
uint8_t ColourClass(const Item& item) {
  // Each bound belongs to the better class: wear 75 gives 0, 74 gives 1 and 24 gives 3.
  if (item.wear >= 75) return 0;
  if (item.wear >= 50) return 1;
  if (item.wear >= 25) return 2;
  return 3;
}

// A quarter of the price, scaled by the missing condition, plus 1 so that slight wear is never
// free. Price 200 at wear 60 costs 40 * 200 / 400 + 1 = 21; at wear 100 it costs 0. Kinds that
// come before kHelmet in UseKind cannot be worn and cost nothing, so the order of that enum
// matters here.
int32_t RepairCost(const Item& item) {
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr || kind->use < UseKind::kHelmet) return 0;
  return (100 - item.wear) * kind->price / 400 + (item.wear < 100 ? 1 : 0);
}

// The slot index of a 3-byte request; -1 when outside 0..count-1.
int SlotOf(std::span<const uint8_t> message, int count) {
  const int slot = Decode<IndexRequest>(message).Index;
  return slot < count ? slot : -1;
}

// The occupied bag slot a request names, or nullptr (slot is set either way, -1 outside).
Item* BagItem(Player& player, std::span<const uint8_t> message, int& slot) {
  // The pointer leads into the player's own bag, so a caller that writes through it changes the
  // sheet directly and must then call SendBagSlot.
  slot = SlotOf(message, kBagSlots);
  if (slot < 0) return nullptr;
  Item& item = player.sheet.bag[static_cast<size_t>(slot)];
  return item.Empty() ? nullptr : &item;
}

}  // namespace

Appearance World::LookOf(const Player& player) const {
  // The data set's bodies differ in skin, hair, tunic and whether they hold a sword (part 4).
  // A character keeps its skin; the body with or without the sword is taken for it.
  const auto own = BodyParts(player.body);
  const bool armed = !player.sheet.equipment[kEquipmentWeapon].Empty();
  int chosen = player.body;
  // Another body is looked for only when the player's own does not match the weapon place. The
  // first of the 16 with the same skin and the right sword state wins; if there is none, the own
  // body stays. player.body itself is not changed, so the own look returns once the weapon place
  // matches it again.
  if ((own[3] != 0) != armed) {
    for (int i = 0; i < 16; ++i) {
      const auto parts = BodyParts(i);
      if (parts[0] == own[0] && (parts[3] != 0) == armed) {
        chosen = i;
        break;
      }
    }
  }
  Appearance look{};
  look[0] = kKindCharacter;
  const auto parts = BodyParts(chosen);
  std::copy(parts.begin(), parts.end(), look.begin() + 1);
  return look;
}

void World::UpdateLook(Player& player) {
  const Appearance look = LookOf(player);
  // The last look shown is kept in player.look, so a change that does not alter the body, such as
  // putting on a helmet, sends nothing. The equipment must already be changed when this is called.
  if (look == player.look) return;
  player.look = look;
  Broadcast(AppearanceChange(player.id, look, player.name));
}

void World::SendFigures(const Player& player) {
  const Sheet& s = player.sheet;
  Send(player.conn, CharacterInfo("Wanderer", s.level, s.experience, s.NextLevel(), s.gold));
  // The place in the array gives each figure its meaning, so the order must not change. The four
  // attributes go out twice with the same values, at indices 4 to 7 and again at 8 to 11.
  const uint16_t figures[16] = {static_cast<uint16_t>(s.life),
                                static_cast<uint16_t>(s.MaxLife()),
                                static_cast<uint16_t>(s.mana),
                                static_cast<uint16_t>(s.MaxMana()),
                                s.strength,
                                s.magic,
                                s.speed,
                                s.vitality,
                                s.strength,
                                s.magic,
                                s.speed,
                                s.vitality,
                                static_cast<uint16_t>(s.Armour()),
                                static_cast<uint16_t>(s.ToHit()),
                                static_cast<uint16_t>(s.Damage()),
                                s.points};
  Send(player.conn, AllFigures(figures));
}

void World::SendBagSlot(const Player& player, int slot) {
  const Item& item = player.sheet.bag[static_cast<size_t>(slot)];
  const ItemKind* kind = FindItemKind(item.kind);
  // An emptied slot has no kind, so the same call serves both cases: handlers set or clear the
  // slot first and call this afterwards.
  if (kind == nullptr) {
    Send(player.conn, Emptied(InType::kBagSlotEmptied, static_cast<uint16_t>(slot)));
    return;
  }
  Send(player.conn, BagSlotFilled(static_cast<uint8_t>(slot), kind->icon,
                                  static_cast<uint8_t>(kind->use), ItemDescription(item)));
}

void World::SendEquipment(const Player& player, int place) {
  const Item& item = player.sheet.equipment[static_cast<size_t>(place)];
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr) {
    Send(player.conn, Emptied(InType::kEquipmentEmptied, static_cast<uint16_t>(place)));
    return;
  }
  // Only name, colour class and icon are sent for a worn item, not its description, so wear shows
  // here just as a colour.
  Send(player.conn,
       EquipmentFilled(static_cast<uint8_t>(place), kind->name, ColourClass(item), kind->icon));
}

void World::SendStorageSlot(const Player& player, int slot) {
  const Item& item = player.sheet.storage[static_cast<size_t>(slot)];
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr) {
    Send(player.conn, StorageSlotEmptied(static_cast<uint8_t>(slot)));
    return;
  }
  Send(player.conn,
       StorageSlotFilled(static_cast<uint8_t>(slot), kind->icon, ItemDescription(item)));
}

void World::SendSheet(const Player& player) {
  SendFigures(player);
  Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(player.sheet.life)));
  Send(player.conn, Figure16(InType::kMana, static_cast<uint16_t>(player.sheet.mana)));
  Send(player.conn, FreeLines("Varnholt town,Strike monsters for gold,Sell to the merchant,"
                              "Talk to the villager"));
  // Only occupied slots are sent. This fills panels that start out empty; it does not clear a slot
  // the client still shows as filled.
  for (int i = 0; i < kBagSlots; ++i) {
    if (!player.sheet.bag[static_cast<size_t>(i)].Empty()) SendBagSlot(player, i);
  }
  for (int i = 0; i < kEquipmentPlaces; ++i) {
    if (!player.sheet.equipment[static_cast<size_t>(i)].Empty()) SendEquipment(player, i);
  }
  for (int i = 0; i < kStorageSlots; ++i) {
    if (!player.sheet.storage[static_cast<size_t>(i)].Empty()) SendStorageSlot(player, i);
  }
  for (int i = 0; i < kSpellSlots; ++i) {
    if (player.sheet.spells[static_cast<size_t>(i)] != 0) SendSpellSlot(player, i);
  }
}

void World::OnUseOn(Player& player, std::span<const uint8_t> message) {
  int slot = 0;
  Item* item = BagItem(player, message, slot);
  if (item == nullptr) return;
  const ItemKind* kind = FindItemKind(item->kind);
  const uint32_t target = Decode<UseItemOnRequest>(message).Target;
  Player* other = nullptr;
  for (Player& p : players_) {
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
  SendBagSlot(player, slot);
}

// The item is copied, so a caller that moves one must clear the source, and only after true is
// returned. OnTakeOff and OnFind do so; on false the item stays where it was.
bool World::Give(Player& player, const Item& item) {
  const int slot = player.sheet.FreeBagSlot();
  if (slot < 0) return false;
  player.sheet.bag[static_cast<size_t>(slot)] = item;
  SendBagSlot(player, slot);
  return true;
}

void World::ChangeGold(Player& player, int32_t delta) {
  // Gold stops at 0: 3 gold and a delta of -5 leave 0. A fee that must be paid in full is
  // therefore compared with the gold before the call, as OnIdentify and OnRepair do.
  player.sheet.gold = std::max(0, player.sheet.gold + delta);
  Send(player.conn, Figure32(InType::kGold, player.sheet.gold));
}

bool World::NearMerchant(const Player& player) const {
  for (const Inhabitant& who : inhabitants_) {
    // The merchant is recognised by role and exact name, so renaming that resident in the world's
    // data would end all selling.
    if (who.role == Role::kNpc && who.name == "Merchant" &&
        Distance(who.x, who.y, player.x, player.y) <= 3) {
      return true;
    }
  }
  return false;
}

void World::OnUse(Player& player, std::span<const uint8_t> message) {
  int slot = 0;
  Item* found = BagItem(player, message, slot);
  if (found == nullptr) return;
  Item& item = *found;
  const ItemKind* kind = FindItemKind(item.kind);
  Sheet& s = player.sheet;
  // The kind of item decides which request type is accepted, and a request of another type is
  // ignored. Only an item without a use answers whatever the type. A consumed item leaves the bag;
  // a scroll stays and can be read again.
  switch (kind->use) {
    case UseKind::kConsume:
      if (message[0] != Code(OutType::kUseItemKind1)) return;
      s.life = std::min(s.MaxLife(), s.life + kind->life);
      s.mana = std::min(s.MaxMana(), s.mana + kind->mana);
      Tell(player.conn, "You use the " + std::string(kind->name) + ".");
      item = Item{};
      SendBagSlot(player, slot);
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
  // The equipment place is the distance of the use from kHelmet, so the uses from kHelmet on must
  // stand in the same order as the equipment places. Helmet gives place 0, the use after it place
  // 1.
  const int place = static_cast<int>(kind->use) - static_cast<int>(UseKind::kHelmet);
  // item refers to the bag slot itself, so the swap puts the formerly worn item there. If nothing
  // was worn, the slot becomes empty and SendBagSlot reports it so.
  std::swap(item, s.equipment[static_cast<size_t>(place)]);
  SendBagSlot(player, slot);
  SendEquipment(player, place);
  SendFigures(player);
  UpdateLook(player);
  SoundAt(player.x, player.y, kSoundWear);
}

void World::OnTakeOff(Player& player, std::span<const uint8_t> message) {
  const int place = SlotOf(message, kEquipmentPlaces);
  if (place < 0) return;
  Item& worn = player.sheet.equipment[static_cast<size_t>(place)];
  if (worn.Empty()) return;
  if (!Give(player, worn)) {
    Tell(player.conn, "Your bag is full.");
    return;
  }
  worn = Item{};
  SendEquipment(player, place);
  SendFigures(player);
  UpdateLook(player);
}

void World::OnMoveItem(Player& player, std::span<const uint8_t> message) {
  const auto request = Decode<MoveRequest>(message);
  const int from = request.From;
  const int to = request.To;
  if (from >= kBagSlots || to >= kBagSlots || from == to) return;
  std::swap(player.sheet.bag[static_cast<size_t>(from)], player.sheet.bag[static_cast<size_t>(to)]);
  SendBagSlot(player, from);
  SendBagSlot(player, to);
}

void World::OnDrop(Player& player, std::span<const uint8_t> message, uint32_t now) {
  int slot = 0;
  Item* found = BagItem(player, message, slot);
  if (found == nullptr) return;
  Item& item = *found;
  // The ground item takes its copy before the slot is cleared; the other way round there would be
  // nothing left to drop.
  DropOnGround(player.x, player.y, item, now);
  item = Item{};
  SendBagSlot(player, slot);
}

void World::OnSell(Player& player, std::span<const uint8_t> message) {
  int slot = 0;
  Item* found = BagItem(player, message, slot);
  if (found == nullptr) return;
  Item& item = *found;
  const ItemKind* kind = FindItemKind(item.kind);
  if (!NearMerchant(player)) {
    Tell(player.conn, "Only the merchant buys things; go and see him by the square.");
    return;
  }
  // Half the price, scaled by condition and rounded down at each division: price 25 at wear 50
  // gives 12 * 50 / 100 = 6. The sale below pays at least 1 gold, however worn or cheap the item
  // is.
  const int32_t price = kind->price / 2 * item.wear / 100;
  Tell(player.conn, "The merchant buys the " + std::string(kind->name) + ".");
  item = Item{};
  SendBagSlot(player, slot);
  ChangeGold(player, std::max(price, 1));
  SoundAt(player.x, player.y, kSoundCoins);
}

void World::OnEntrust(Player& player, std::span<const uint8_t> message) {
  int slot = 0;
  Item* found = BagItem(player, message, slot);
  if (found == nullptr) return;
  Item& item = *found;
  for (int i = 0; i < kStorageSlots; ++i) {
    Item& stored = player.sheet.storage[static_cast<size_t>(i)];
    // The first empty storage slot is used. If the loop ends without one, the item has not been
    // touched and remains in the bag.
    if (!stored.Empty()) continue;
    stored = item;
    item = Item{};
    SendBagSlot(player, slot);
    SendStorageSlot(player, i);
    return;
  }
  Tell(player.conn, "Your storage is full.");
}

void World::OnFind(Player& player, std::span<const uint8_t> message) {
  const int slot = SlotOf(message, kStorageSlots);
  if (slot < 0) return;
  Item& stored = player.sheet.storage[static_cast<size_t>(slot)];
  if (stored.Empty()) return;
  if (!Give(player, stored)) {
    Tell(player.conn, "Your bag is full.");
    return;
  }
  stored = Item{};
  SendStorageSlot(player, slot);
}

void World::OnIdentify(Player& player, std::span<const uint8_t> message, bool equipped) {
  const int slot = SlotOf(message, equipped ? kEquipmentPlaces : kBagSlots);
  if (slot < 0) return;
  Item& item = equipped ? player.sheet.equipment[static_cast<size_t>(slot)]
                        : player.sheet.bag[static_cast<size_t>(slot)];
  if (item.Empty()) return;
  // The fee is taken once per item; asking again about an identified item just repeats its
  // description. For a bag item the slot is sent anew because its message carries the description,
  // which the message for a worn item does not.
  if (!item.identified) {
    if (player.sheet.gold < kIdentifyCost) {
      Tell(player.conn, "Identifying costs 5 gold.");
      return;
    }
    item.identified = true;
    ChangeGold(player, -kIdentifyCost);
    if (!equipped) SendBagSlot(player, slot);
  }
  Tell(player.conn, ItemDescription(item));
}

void World::OnRepair(Player& player, std::span<const uint8_t> message, bool all) {
  std::vector<Item*> items;
  if (all) {
    for (Item& worn : player.sheet.equipment) items.push_back(&worn);
  } else {
    const int slot = SlotOf(message, kBagSlots);
    if (slot < 0) return;
    items.push_back(&player.sheet.bag[static_cast<size_t>(slot)]);
  }
  int32_t cost = 0;
  // Repair is all or nothing: the costs are added up before any item changes. Items costing 21 and
  // 3 need 24 gold together, and with 23 neither is repaired. Empty places and things that cannot
  // be worn add 0.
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
  ChangeGold(player, -cost);
  if (all) {
    for (int i = 0; i < kEquipmentPlaces; ++i) SendEquipment(player, i);
    SendFigures(player);
  } else {
    SendBagSlot(player, SlotOf(message, kBagSlots));
  }
  Tell(player.conn, "Repaired for " + std::to_string(cost) + " gold.");
}

void World::OnRaise(Player& player, uint8_t type) {
  Sheet& s = player.sheet;
  if (s.points == 0) return;
  if (type == Code(OutType::kRaiseStrength)) {
    ++s.strength;
  } else if (type == Code(OutType::kRaiseMagic)) {
    ++s.magic;
  } else if (type == Code(OutType::kRaiseSpeed)) {
    // Any type other than the three tested raises vitality, so the caller must pass only the raise
    // requests.
    ++s.speed;
  } else {
    ++s.vitality;
  }
  --s.points;
  SendFigures(player);
}

}  // namespace vh::server
