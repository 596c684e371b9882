// The character's sheet and belongings: figures, the bag, the equipment places, the storage and
// the spell book, and the requests that only rearrange them.
#include "server/world/belongings.h"

#include <algorithm>

#include "protocol/request_messages.h"
#include "protocol/wire_io.h"
#include "server/world/spells.h"

namespace vh::server {

namespace {

// Equipment colour class by condition: black when sound, then blue, green, red as it wears.
uint8_t ColourClass(const Item& item) {
  if (item.wear >= 75) return 0;
  if (item.wear >= 50) return 1;
  if (item.wear >= 25) return 2;
  return 3;
}

}  // namespace

int SlotOf(std::span<const uint8_t> message, int count) {
  const int slot = Decode<IndexRequest>(message).Index;
  return slot < count ? slot : -1;
}

Item* BagItem(Player& player, std::span<const uint8_t> message, int& slot) {
  slot = SlotOf(message, kBagSlots);
  if (slot < 0) return nullptr;
  Item& item = player.sheet.bag[static_cast<size_t>(slot)];
  return item.Empty() ? nullptr : &item;
}

Appearance Belongings::LookOf(const Player& player) const {
  // The data set's bodies differ in skin, hair, tunic and whether they hold a sword (part 4).
  // A character keeps its skin; the body with or without the sword is taken for it.
  const auto own = BodyParts(player.body);
  const bool armed = !player.sheet.equipment[kEquipmentWeapon].Empty();
  int chosen = player.body;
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

void Belongings::UpdateLook(Player& player) {
  const Appearance look = LookOf(player);
  if (look == player.look) return;
  player.look = look;
  audience_.Watchers(player, AppearanceChange(player.id, look, player.name), true);
}

void Belongings::SendFigures(const Player& player) {
  const Sheet& s = player.sheet;
  Send(player.conn, CharacterInfo("Wanderer", s.level, s.experience, s.NextLevel(), s.gold));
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

void Belongings::SendBagSlot(const Player& player, int slot) {
  const Item& item = player.sheet.bag[static_cast<size_t>(slot)];
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr) {
    Send(player.conn, Emptied(InType::kBagSlotEmptied, static_cast<uint16_t>(slot)));
    return;
  }
  Send(player.conn, BagSlotFilled(static_cast<uint8_t>(slot), kind->icon,
                                  static_cast<uint8_t>(kind->use), ItemDescription(item)));
}

void Belongings::SendEquipment(const Player& player, int place) {
  const Item& item = player.sheet.equipment[static_cast<size_t>(place)];
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr) {
    Send(player.conn, Emptied(InType::kEquipmentEmptied, static_cast<uint16_t>(place)));
    return;
  }
  Send(player.conn,
       EquipmentFilled(static_cast<uint8_t>(place), kind->name, ColourClass(item), kind->icon));
}

void Belongings::SendStorageSlot(const Player& player, int slot) {
  const Item& item = player.sheet.storage[static_cast<size_t>(slot)];
  const ItemKind* kind = FindItemKind(item.kind);
  if (kind == nullptr) {
    Send(player.conn, StorageSlotEmptied(static_cast<uint8_t>(slot)));
    return;
  }
  Send(player.conn,
       StorageSlotFilled(static_cast<uint8_t>(slot), kind->icon, ItemDescription(item)));
}

void Belongings::SendSheet(const Player& player) {
  SendFigures(player);
  Send(player.conn, Figure16(InType::kLife, static_cast<uint16_t>(player.sheet.life)));
  Send(player.conn, Figure16(InType::kMana, static_cast<uint16_t>(player.sheet.mana)));
  Send(player.conn, FreeLines("Varnholt town,Strike monsters for gold,Sell to the merchant,"
                              "Talk to the villager"));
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

bool Belongings::Give(Player& player, const Item& item) {
  const int slot = player.sheet.FreeBagSlot();
  if (slot < 0) return false;
  player.sheet.bag[static_cast<size_t>(slot)] = item;
  SendBagSlot(player, slot);
  return true;
}

void Belongings::ChangeGold(Player& player, int32_t delta) {
  player.sheet.gold = std::max(0, player.sheet.gold + delta);
  Send(player.conn, Figure32(InType::kGold, player.sheet.gold));
}

void Belongings::OnMoveItem(Player& player, std::span<const uint8_t> message) {
  const auto request = Decode<MoveRequest>(message);
  const int from = request.From;
  const int to = request.To;
  if (from >= kBagSlots || to >= kBagSlots || from == to) return;
  std::swap(player.sheet.bag[static_cast<size_t>(from)], player.sheet.bag[static_cast<size_t>(to)]);
  SendBagSlot(player, from);
  SendBagSlot(player, to);
}

void Belongings::OnRaise(Player& player, uint8_t type) {
  Sheet& s = player.sheet;
  if (s.points == 0) return;
  if (type == Code(OutType::kRaiseStrength)) {
    ++s.strength;
  } else if (type == Code(OutType::kRaiseMagic)) {
    ++s.magic;
  } else if (type == Code(OutType::kRaiseSpeed)) {
    ++s.speed;
  } else {
    ++s.vitality;
  }
  --s.points;
  SendFigures(player);
}

void Belongings::SendSpellSlot(const Player& player, int slot) {
  const uint8_t spell = player.sheet.spells[static_cast<size_t>(slot)];
  const Spell* s = FindSpell(spell);
  if (s == nullptr) {
    Send(player.conn, Emptied(InType::kSpellSlotEmptied, static_cast<uint16_t>(slot)));
    return;
  }
  Send(player.conn, SpellSlot(static_cast<uint8_t>(slot), static_cast<uint8_t>(s->target),
                              player.sheet.level, s->icon, s->description));
}

void Belongings::OnMoveSpell(Player& player, std::span<const uint8_t> message) {
  const auto request = Decode<MoveRequest>(message);
  const int from = request.From;
  const int to = request.To;
  if (from >= kSpellSlots || to >= kSpellSlots || from == to) return;
  std::swap(player.sheet.spells[static_cast<size_t>(from)],
            player.sheet.spells[static_cast<size_t>(to)]);
  SendSpellSlot(player, from);
  SendSpellSlot(player, to);
}

void Belongings::OnDeleteSpell(Player& player, std::span<const uint8_t> message) {
  const int slot = Decode<IndexRequest>(message).Index;
  if (slot >= kSpellSlots || player.sheet.spells[static_cast<size_t>(slot)] == 0) return;
  player.sheet.spells[static_cast<size_t>(slot)] = 0;
  SendSpellSlot(player, slot);
  Tell(player.conn,
       "The spell is gone from your book; the merchant's scrolls cannot teach it "
       "again, but a new character knows every spell.");
}

}  // namespace vh::server
