#include "protocol/outbound.h"

namespace vh::outbound {

namespace {

OutMessage Account(uint8_t type, std::string_view id, std::string_view password) {
  OutMessage m(type);
  m.Field(id, kLogOnFieldWidth).Field(password, kLogOnFieldWidth);
  return m;
}

OutMessage Post(uint8_t type, std::string_view title, std::string_view text) {
  OutMessage m(type);
  m.Field(title, kPostTitleWidth).WordString(text);
  return m;
}

OutMessage Pair(uint8_t type, uint16_t a, uint16_t b) {
  OutMessage m(type);
  m.U16(a).U16(b);
  return m;
}

OutMessage Cast(uint8_t type, uint16_t slot, uint32_t id, uint16_t x, uint16_t y) {
  OutMessage m(type);
  m.U16(slot).U32(id).U16(x).U16(y);
  return m;
}

}  // namespace

OutMessage Command(uint8_t type) {
  return Indexed(type, 0);
}

OutMessage Indexed(uint8_t type, uint16_t index) {
  OutMessage m(type);
  m.U16(index);
  return m;
}

OutMessage Leave() {
  return Command(1);
}
OutMessage ClientVersion() {
  return Indexed(2, kClientVersion);
}
OutMessage LogOn(std::string_view id, std::string_view password) {
  return Account(3, id, password);
}
OutMessage CreateAccount(std::string_view id, std::string_view password) {
  return Account(4, id, password);
}
OutMessage KeyV() {
  return Indexed(10, 86);
}
OutMessage Turn(uint16_t dir) {
  return Indexed(20, dir);
}
OutMessage Step(uint16_t dir, uint16_t x, uint16_t y) {
  OutMessage m(21);
  m.U16(dir).U16(x).U16(y);
  return m;
}
OutMessage Chat(std::string_view text) {
  OutMessage m(22);
  m.WordString(text);
  return m;
}
OutMessage Strike(uint16_t dir) {
  return Indexed(23, dir);
}
OutMessage CastAtCharacter(uint16_t slot, ObjectId target, uint16_t x, uint16_t y) {
  return Cast(24, slot, target, x, y);
}
OutMessage CastUntargeted(uint16_t slot) {
  return Indexed(25, slot);
}
OutMessage CastAtCell(uint16_t slot, uint16_t x, uint16_t y) {
  OutMessage m(27);
  m.U16(slot).U16(x).U16(y);
  return m;
}
OutMessage UseItemKind1(uint16_t slot) {
  return Indexed(29, slot);
}
OutMessage UseItemKind2(uint16_t slot) {
  return Indexed(30, slot);
}
OutMessage PickUp() {
  return Command(31);
}
OutMessage DropItem(uint16_t slot) {
  return Indexed(32, slot);
}
OutMessage UseItemKind3(uint16_t slot) {
  return Indexed(34, slot);
}
OutMessage TakeOff(uint16_t equipment) {
  return Indexed(35, equipment);
}
OutMessage UseItemOn(uint16_t slot, ObjectId target) {
  OutMessage m(36);
  m.U16(slot).U32(target);
  return m;
}
OutMessage MoveItem(uint16_t from, uint16_t to) {
  return Pair(37, from, to);
}
OutMessage MoveSpell(uint16_t from, uint16_t to) {
  return Pair(38, from, to);
}
OutMessage MenuChoice(uint32_t menu_id, uint16_t selected, std::string_view title) {
  OutMessage m(43);
  m.U32(menu_id).U16(selected).WordString(title);
  return m;
}
OutMessage RaiseStrength() {
  return Command(44);
}
OutMessage RaiseMagic() {
  return Command(45);
}
OutMessage RaiseSpeed() {
  return Command(46);
}
OutMessage RaiseVitality() {
  return Command(47);
}
OutMessage NoticeListPage(uint16_t entry) {
  return Indexed(48, entry);
}
OutMessage NoticeRead(uint16_t entry) {
  return Indexed(49, entry);
}
OutMessage NoticePost(std::string_view title, std::string_view text) {
  return Post(50, title, text);
}
OutMessage IdentifyEquipped(uint16_t equipment) {
  return Indexed(51, equipment);
}
OutMessage NetStateProbe() {
  return Command(52);
}
OutMessage SellItem(uint16_t slot) {
  return Indexed(53, slot);
}
OutMessage EntrustItem(uint16_t slot) {
  return Indexed(54, slot);
}
OutMessage IdentifyItem(uint16_t slot) {
  return Indexed(55, slot);
}
OutMessage RepairItem(uint16_t slot) {
  return Indexed(56, slot);
}
OutMessage TakeBackStored(uint16_t slot) {
  return Indexed(58, slot);
}
OutMessage KeyC() {
  return Indexed(59, 67);
}
OutMessage RepairAll() {
  return Indexed(60, 0);
}
OutMessage CastAtPointer(uint16_t slot, ObjectId hover, uint16_t x, uint16_t y) {
  return Cast(61, slot, hover, x, y);
}
OutMessage SysopListPage(uint16_t entry) {
  return Indexed(62, entry);
}
OutMessage SysopRead(uint16_t entry) {
  return Indexed(63, entry);
}
OutMessage SysopPost(std::string_view title, std::string_view text) {
  return Post(64, title, text);
}
OutMessage ButtonPanelShown() {
  return Command(65);
}
OutMessage ButtonPanelHidden() {
  return Command(66);
}
OutMessage SoundOn() {
  return Command(67);
}
OutMessage SoundOff() {
  return Command(68);
}
OutMessage TalkToNpc(ObjectId npc) {
  OutMessage m(69);
  m.U32(npc);
  return m;
}
OutMessage KeyQ() {
  return Command(70);
}
OutMessage KeyW() {
  return Command(71);
}
OutMessage KeyE() {
  return Command(72);
}
OutMessage DeleteSpell(uint16_t slot) {
  return Indexed(73, slot);
}
OutMessage AddressAnswer(std::string_view address) {
  OutMessage m(254);
  m.WordString(address);
  return m;
}
OutMessage MachineNumber(uint32_t number) {
  OutMessage m(255);
  m.U32(number);
  return m;
}

}  // namespace vh::outbound
