#pragma once
#include "protocol/message_types.h"

#include <array>
#include <cstdint>
#include <string>

// Records of the server's messages that the panels take: the attributes, the inventory and
// storage, the spell book and the notice board. Each names its fields once, in wire order
// (wire_io.h). The log-on answers (0..11, 255) and messages 43 and 47 carry nothing but their
// type; 16 and 17 (life, mana) are ValueMessage, 42 and 65 TextMessage (inbound_messages.h).
namespace vh {

// 15: the character's trade, level, experience and gold.
struct CharacterInfoMessage {
  static constexpr size_t kTradeWidth = 32;

  InType Type = InType::kCharacterInformation;
  std::string Trade;
  uint8_t Level = 0;
  int32_t Experience = 0;
  int32_t NextLevel = 0;  // experience for the next level
  int32_t Gold = 0;

  template <class Io>
  void Fields(Io& io) {
    io.Field(Trade, kTradeWidth);
    io.U8(Level);
    io.I32(Experience);
    io.I32(NextLevel);
    io.I32(Gold);
  }
};

// 18 (gold) and 19 (experience): the new amount.
struct AmountMessage {
  InType Type = InType::kGold;
  int32_t Amount = 0;

  template <class Io>
  void Fields(Io& io) {
    io.I32(Amount);
  }
};

// 20: every figure of the attributes panel.
struct AllFiguresMessage {
  InType Type = InType::kAllFigures;
  uint16_t Life = 0;
  uint16_t MaxLife = 0;
  uint16_t Mana = 0;
  uint16_t MaxMana = 0;
  uint16_t Strength = 0;
  uint16_t Magic = 0;
  uint16_t Speed = 0;
  uint16_t Vitality = 0;
  // The second values, raise buttons while points are unspent.
  uint16_t CStrength = 0;
  uint16_t CMagic = 0;
  uint16_t CSpeed = 0;
  uint16_t CVitality = 0;
  uint16_t Armor = 0;
  uint16_t ToHit = 0;
  uint16_t Damage = 0;
  uint16_t Point = 0;  // unspent points

  template <class Io>
  void Fields(Io& io) {
    for (uint16_t* f : {&Life, &MaxLife, &Mana, &MaxMana, &Strength, &Magic, &Speed, &Vitality,
                        &CStrength, &CMagic, &CSpeed, &CVitality, &Armor, &ToHit, &Damage, &Point})
      io.U16(*f);
  }
};

// 21: an equipment place is filled.
struct EquipmentFilledMessage {
  static constexpr size_t kNameWidth = 32;

  InType Type = InType::kEquipmentFilled;
  uint8_t Place = 0;  // 0..5
  std::string Name;
  uint8_t ColourClass = 0;  // 0 black, 1 blue, 2 green, 3 red
  uint16_t Icon = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U8(Place);
    io.Field(Name, kNameWidth);
    io.U8(ColourClass);
    io.U16(Icon);
  }
};

// 22 (equipment place), 24 (bag slot) and 26 (spell slot) emptied: a 16-bit index.
struct SlotEmptiedMessage {
  InType Type = InType::kBagSlotEmptied;
  uint16_t Slot = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(Slot);
  }
};

// 23: a bag slot is filled; the panel keeps the whole message as the slot's record.
struct BagSlotMessage {
  InType Type = InType::kBagSlotFilled;
  uint8_t Slot = 0;  // 0..23
  uint16_t Icon = 0;
  uint8_t Use = 0;  // use kind
  // The item name, a comma, further text.
  std::string Description;

  template <class Io>
  void Fields(Io& io) {
    io.U8(Slot);
    io.U16(Icon);
    io.U8(Use);
    io.WordString(Description);
  }
};

// 49: a storage slot is filled.
struct StorageSlotMessage {
  InType Type = InType::kStorageSlotFilled;
  uint8_t Slot = 0;  // 0..11
  uint16_t Icon = 0;
  // The item name, a comma, further text.
  std::string Description;

  template <class Io>
  void Fields(Io& io) {
    io.U8(Slot);
    io.U16(Icon);
    io.Skip(1);
    io.WordString(Description);
  }
};

// 50: a storage slot is emptied (an 8-bit slot, unlike 22, 24 and 26).
struct StorageSlotEmptiedMessage {
  InType Type = InType::kStorageSlotEmptied;
  uint8_t Slot = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U8(Slot);
  }
};

// 25: a spell slot is filled; the panel keeps the whole message as the slot's record.
struct SpellSlotMessage {
  InType Type = InType::kSpellSlotFilled;
  uint8_t Slot = 0;        // 0..39
  uint8_t TargetKind = 0;  // how the spell is cast
  uint8_t Number = 0;      // shown after the name; 0 cannot be cast
  uint16_t Icon = 0;
  // The spell name, a comma, further text.
  std::string Description;

  template <class Io>
  void Fields(Io& io) {
    io.U8(Slot);
    io.U8(TargetKind);
    io.U8(Number);
    io.U16(Icon);
    io.Skip(2);
    io.WordString(Description);
  }
};

// 41: one line of the notice board's list.
struct NoticeEntryMessage {
  InType Type = InType::kNoticeListEntry;
  uint16_t Number = 0;
  std::string Title;  // zero-terminated, up to the end of the message

  template <class Io>
  void Fields(Io& io) {
    io.U16(Number);
    io.Terminated(Title);
  }
};

}  // namespace vh
