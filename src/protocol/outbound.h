#pragma once
#include "protocol/object_id.h"
#include "protocol/out_message.h"

#include <cstdint>
#include <string_view>

// Builders of every message the client sends, one per outbound type (named alike in
// message_types.h). Each returns the bytes to hand to SendData.
// Cells, directions, slots and entry numbers are 16-bit fields; ids 32-bit.
namespace vh::outbound {

inline constexpr uint16_t kClientVersion = 10;
inline constexpr int kLogOnFieldWidth = 32;
inline constexpr int kPostTitleWidth = 32;

// The type, then two zero bytes (requests without an argument).
OutMessage Command(OutType type);
// The type, then a 16-bit index.
OutMessage Indexed(OutType type, uint16_t index);

OutMessage Leave();
OutMessage ClientVersion();  // version 10
OutMessage LogOn(std::string_view id, std::string_view password);
OutMessage CreateAccount(std::string_view id, std::string_view password);
OutMessage KeyV();  // key code 86
OutMessage Turn(uint16_t dir);
OutMessage Step(uint16_t dir, uint16_t x, uint16_t y);  // the cell the step starts from
OutMessage Chat(std::string_view text);                 // chat text or chat command
OutMessage Strike(uint16_t dir);
OutMessage CastAtCharacter(uint16_t slot, ObjectId target, uint16_t x, uint16_t y);
OutMessage CastUntargeted(uint16_t slot);
OutMessage CastAtCell(uint16_t slot, uint16_t x, uint16_t y);
OutMessage UseItemKind1(uint16_t slot);
OutMessage UseItemKind2(uint16_t slot);
OutMessage PickUp();
OutMessage DropItem(uint16_t slot);
OutMessage UseItemKind3(uint16_t slot);
OutMessage TakeOff(uint16_t equipment);
OutMessage UseItemOn(uint16_t slot, ObjectId target);
OutMessage MoveItem(uint16_t from, uint16_t to);
OutMessage MoveSpell(uint16_t from, uint16_t to);
OutMessage MenuChoice(uint32_t menu_id, uint16_t selected, std::string_view title);
OutMessage RaiseStrength();
OutMessage RaiseMagic();
OutMessage RaiseSpeed();
OutMessage RaiseVitality();
OutMessage NoticeListPage(uint16_t entry);
OutMessage NoticeRead(uint16_t entry);
OutMessage NoticePost(std::string_view title, std::string_view text);
OutMessage IdentifyEquipped(uint16_t equipment);
OutMessage NetStateProbe();
OutMessage SellItem(uint16_t slot);
OutMessage EntrustItem(uint16_t slot);
OutMessage IdentifyItem(uint16_t slot);
OutMessage RepairItem(uint16_t slot);
OutMessage TakeBackStored(uint16_t slot);
OutMessage KeyC();  // key code 67
OutMessage RepairAll();
OutMessage CastAtPointer(uint16_t slot, ObjectId hover, uint16_t x, uint16_t y);
OutMessage SysopListPage(uint16_t entry);
OutMessage SysopRead(uint16_t entry);
OutMessage SysopPost(std::string_view title, std::string_view text);
OutMessage ButtonPanelShown();
OutMessage ButtonPanelHidden();
OutMessage SoundOn();
OutMessage SoundOff();
OutMessage TalkToNpc(ObjectId npc);
OutMessage KeyQ();
OutMessage KeyW();
OutMessage KeyE();
OutMessage DeleteSpell(uint16_t slot);
OutMessage AddressAnswer(std::string_view address);
OutMessage MachineNumber(uint32_t number);

}  // namespace vh::outbound
