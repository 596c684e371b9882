#pragma once
#include "protocol/object_id.h"
#include "protocol/out_message.h"

#include <cstdint>
#include <string_view>

// Builders of every message the client sends. Each returns the bytes to hand to SendData.
// Cells, directions, slots and entry numbers are 16-bit fields; ids 32-bit.
namespace vh::outbound {

inline constexpr uint16_t kClientVersion = 10;
inline constexpr int kLogOnFieldWidth = 32;
inline constexpr int kPostTitleWidth = 32;

// The type, then two zero bytes (requests without an argument).
OutMessage Command(uint8_t type);
// The type, then a 16-bit index.
OutMessage Indexed(uint8_t type, uint16_t index);

OutMessage Leave();                                                        // 1
OutMessage ClientVersion();                                                // 2: version 10
OutMessage LogOn(std::string_view id, std::string_view password);          // 3
OutMessage CreateAccount(std::string_view id, std::string_view password);  // 4
OutMessage KeyV();                                                         // 10: key code 86
OutMessage Turn(uint16_t dir);                                             // 20
OutMessage Step(uint16_t dir, uint16_t x, uint16_t y);  // 21: the cell the step starts from
OutMessage Chat(std::string_view text);                 // 22: chat text or chat command
OutMessage Strike(uint16_t dir);                        // 23
OutMessage CastAtCharacter(uint16_t slot, ObjectId target, uint16_t x, uint16_t y);  // 24
OutMessage CastUntargeted(uint16_t slot);                                            // 25
OutMessage CastAtCell(uint16_t slot, uint16_t x, uint16_t y);                        // 27
OutMessage UseItemKind1(uint16_t slot);                                              // 29
OutMessage UseItemKind2(uint16_t slot);                                              // 30
OutMessage PickUp();                                                                 // 31
OutMessage DropItem(uint16_t slot);                                                  // 32
OutMessage UseItemKind3(uint16_t slot);                                              // 34
OutMessage TakeOff(uint16_t equipment);                                              // 35
OutMessage UseItemOn(uint16_t slot, ObjectId target);                                // 36
OutMessage MoveItem(uint16_t from, uint16_t to);                                     // 37
OutMessage MoveSpell(uint16_t from, uint16_t to);                                    // 38
OutMessage MenuChoice(uint32_t menu_id, uint16_t selected, std::string_view title);  // 43
OutMessage RaiseStrength();                                                          // 44
OutMessage RaiseMagic();                                                             // 45
OutMessage RaiseSpeed();                                                             // 46
OutMessage RaiseVitality();                                                          // 47
OutMessage NoticeListPage(uint16_t entry);                                           // 48
OutMessage NoticeRead(uint16_t entry);                                               // 49
OutMessage NoticePost(std::string_view title, std::string_view text);                // 50
OutMessage IdentifyEquipped(uint16_t equipment);                                     // 51
OutMessage NetStateProbe();                                                          // 52
OutMessage SellItem(uint16_t slot);                                                  // 53
OutMessage EntrustItem(uint16_t slot);                                               // 54
OutMessage IdentifyItem(uint16_t slot);                                              // 55
OutMessage RepairItem(uint16_t slot);                                                // 56
OutMessage TakeBackStored(uint16_t slot);                                            // 58
OutMessage KeyC();                                                                   // 59: 67
OutMessage RepairAll();                                                              // 60
OutMessage CastAtPointer(uint16_t slot, ObjectId hover, uint16_t x, uint16_t y);     // 61
OutMessage SysopListPage(uint16_t entry);                                            // 62
OutMessage SysopRead(uint16_t entry);                                                // 63
OutMessage SysopPost(std::string_view title, std::string_view text);                 // 64
OutMessage ButtonPanelShown();                                                       // 65
OutMessage ButtonPanelHidden();                                                      // 66
OutMessage SoundOn();                                                                // 67
OutMessage SoundOff();                                                               // 68
OutMessage TalkToNpc(ObjectId npc);                                                  // 69
OutMessage KeyQ();                                                                   // 70
OutMessage KeyW();                                                                   // 71
OutMessage KeyE();                                                                   // 72
OutMessage DeleteSpell(uint16_t slot);                                               // 73
OutMessage AddressAnswer(std::string_view address);                                  // 254
OutMessage MachineNumber(uint32_t number);                                           // 255

}  // namespace vh::outbound
