/*
 * Builds outbound messages, each a type byte followed by its arguments in the order they are
 * appended. Layouts used more than once sit in helpers: Command and Indexed for one 16-bit value,
 * Pair for two, Account and Post for texts, Cast for a slot, an id and a cell. The functions keep
 * no state and send nothing; the caller gets the message by value. Field order and widths are the
 * wire format, so a change to a helper changes each message built with it.
 */
#include "protocol/outbound.h"

namespace vh::outbound {

namespace {

// Both texts have a fixed width of 32, so the password starts at offset 33 whatever the length of
// the id, and the message has 65 bytes. Each text is cut to 31 bytes to leave room for its zero.
OutMessage Account(OutType type, std::string_view id, std::string_view password) {
  OutMessage m(type);
  m.Field(id, kLogOnFieldWidth).Field(password, kLogOnFieldWidth);
  return m;
}

// The title takes offsets 1 to 32 and the length of the text starts at 33. Only the text varies in
// size, so it goes last.
OutMessage Post(OutType type, std::string_view title, std::string_view text) {
  OutMessage m(type);
  m.Field(title, kPostTitleWidth).WordString(text);
  return m;
}

OutMessage Pair(OutType type, uint16_t a, uint16_t b) {
  OutMessage m(type);
  m.U16(a).U16(b);
  return m;
}

// The slot lies at offset 1, the id at 3, x at 7 and y at 9, which makes 11 bytes.
OutMessage Cast(OutType type, uint16_t slot, uint32_t id, uint16_t x, uint16_t y) {
  OutMessage m(type);
  m.U16(slot).U32(id).U16(x).U16(y);
  return m;
}

}  // namespace

OutMessage Command(OutType type) {
  // A request without an argument still carries an index of 0, so it has the same three bytes as
  // an Indexed message.
  return Indexed(type, 0);
}

OutMessage Indexed(OutType type, uint16_t index) {
  OutMessage m(type);
  m.U16(index);
  return m;
}

OutMessage Leave() {
  return Command(OutType::kLeave);
}
OutMessage ClientVersion() {
  // The qualified name is the message type, the plain one the version constant; 10 goes out as 0A
  // 00.
  return Indexed(OutType::kClientVersion, kClientVersion);
}
OutMessage LogOn(std::string_view id, std::string_view password) {
  return Account(OutType::kLogOn, id, password);
}
OutMessage CreateAccount(std::string_view id, std::string_view password) {
  return Account(OutType::kCreateAccount, id, password);
}
OutMessage KeyV() {
  // 86 is the character code of V and goes out as 56 00.
  return Indexed(OutType::kKeyV, 86);
}
OutMessage Turn(uint16_t dir) {
  return Indexed(OutType::kTurn, dir);
}
OutMessage Step(uint16_t dir, uint16_t x, uint16_t y) {
  OutMessage m(OutType::kStep);
  m.U16(dir).U16(x).U16(y);
  return m;
}
OutMessage Chat(std::string_view text) {
  OutMessage m(OutType::kChat);
  // An empty text still sends its length field, so the shortest message has three bytes.
  m.WordString(text);
  return m;
}
OutMessage Strike(uint16_t dir) {
  return Indexed(OutType::kStrike, dir);
}
OutMessage CastAtCharacter(uint16_t slot, ObjectId target, uint16_t x, uint16_t y) {
  return Cast(OutType::kCastAtCharacter, slot, target, x, y);
}
OutMessage CastUntargeted(uint16_t slot) {
  return Indexed(OutType::kCastUntargeted, slot);
}
OutMessage CastAtCell(uint16_t slot, uint16_t x, uint16_t y) {
  // Unlike Cast this layout has no id, so x lies at offset 3 and not at 7.
  OutMessage m(OutType::kCastAtCell);
  m.U16(slot).U16(x).U16(y);
  return m;
}
OutMessage UseItemKind1(uint16_t slot) {
  return Indexed(OutType::kUseItemKind1, slot);
}
OutMessage UseItemKind2(uint16_t slot) {
  return Indexed(OutType::kUseItemKind2, slot);
}
OutMessage PickUp() {
  return Command(OutType::kPickUp);
}
OutMessage DropItem(uint16_t slot) {
  return Indexed(OutType::kDropItem, slot);
}
OutMessage UseItemKind3(uint16_t slot) {
  return Indexed(OutType::kUseItemKind3, slot);
}
OutMessage TakeOff(uint16_t equipment) {
  return Indexed(OutType::kTakeOff, equipment);
}
OutMessage UseItemOn(uint16_t slot, ObjectId target) {
  OutMessage m(OutType::kUseItemOn);
  m.U16(slot).U32(target);
  return m;
}
OutMessage MoveItem(uint16_t from, uint16_t to) {
  return Pair(OutType::kMoveItem, from, to);
}
OutMessage MoveSpell(uint16_t from, uint16_t to) {
  return Pair(OutType::kMoveSpell, from, to);
}
OutMessage MenuChoice(uint32_t menu_id, uint16_t selected, std::string_view title) {
  OutMessage m(OutType::kMenuChoice);
  // The title goes last because its length varies; the id stays at offset 1 and the selection at
  // 5.
  m.U32(menu_id).U16(selected).WordString(title);
  return m;
}
OutMessage RaiseStrength() {
  return Command(OutType::kRaiseStrength);
}
OutMessage RaiseMagic() {
  return Command(OutType::kRaiseMagic);
}
OutMessage RaiseSpeed() {
  return Command(OutType::kRaiseSpeed);
}
OutMessage RaiseVitality() {
  return Command(OutType::kRaiseVitality);
}
OutMessage NoticeListPage(uint16_t entry) {
  return Indexed(OutType::kNoticeListPage, entry);
}
OutMessage NoticeRead(uint16_t entry) {
  return Indexed(OutType::kNoticeRead, entry);
}
OutMessage NoticePost(std::string_view title, std::string_view text) {
  return Post(OutType::kNoticePost, title, text);
}
OutMessage IdentifyEquipped(uint16_t equipment) {
  return Indexed(OutType::kIdentifyEquipped, equipment);
}
OutMessage NetStateProbe() {
  return Command(OutType::kNetStateProbe);
}
OutMessage SellItem(uint16_t slot) {
  return Indexed(OutType::kSellItem, slot);
}
OutMessage EntrustItem(uint16_t slot) {
  return Indexed(OutType::kEntrustItem, slot);
}
OutMessage IdentifyItem(uint16_t slot) {
  return Indexed(OutType::kIdentifyItem, slot);
}
OutMessage RepairItem(uint16_t slot) {
  return Indexed(OutType::kRepairItem, slot);
}
OutMessage TakeBackStored(uint16_t slot) {
  return Indexed(OutType::kTakeBackStored, slot);
}
OutMessage KeyC() {
  // Carries 67, the character code of C, while KeyQ, KeyW and KeyE carry 0.
  return Indexed(OutType::kKeyC, 67);
}
OutMessage RepairAll() {
  return Indexed(OutType::kRepairAll, 0);
}
OutMessage CastAtPointer(uint16_t slot, ObjectId hover, uint16_t x, uint16_t y) {
  return Cast(OutType::kCastAtPointer, slot, hover, x, y);
}
OutMessage SysopListPage(uint16_t entry) {
  return Indexed(OutType::kSysopListPage, entry);
}
OutMessage SysopRead(uint16_t entry) {
  return Indexed(OutType::kSysopRead, entry);
}
OutMessage SysopPost(std::string_view title, std::string_view text) {
  // Same layout as NoticePost; only the type byte tells the two apart.
  return Post(OutType::kSysopPost, title, text);
}
OutMessage ButtonPanelShown() {
  return Command(OutType::kButtonPanelShown);
}
OutMessage ButtonPanelHidden() {
  return Command(OutType::kButtonPanelHidden);
}
OutMessage SoundOn() {
  return Command(OutType::kSoundOn);
}
OutMessage SoundOff() {
  return Command(OutType::kSoundOff);
}
OutMessage TalkToNpc(ObjectId npc) {
  OutMessage m(OutType::kTalkToNpc);
  // The id needs all 32 bits; Indexed would cut it to 16.
  m.U32(npc);
  return m;
}
OutMessage KeyQ() {
  return Command(OutType::kKeyQ);
}
OutMessage KeyW() {
  return Command(OutType::kKeyW);
}
OutMessage KeyE() {
  return Command(OutType::kKeyE);
}
OutMessage DeleteSpell(uint16_t slot) {
  return Indexed(OutType::kDeleteSpell, slot);
}
OutMessage AddressAnswer(std::string_view address) {
  OutMessage m(OutType::kAddressAnswer);
  m.WordString(address);
  return m;
}
OutMessage MachineNumber(uint32_t number) {
  OutMessage m(OutType::kMachineNumber);
  // Goes out low byte first: 0x01020304 becomes 04 03 02 01.
  m.U32(number);
  return m;
}

}  // namespace vh::outbound
