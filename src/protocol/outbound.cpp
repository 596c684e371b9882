#include "protocol/outbound.h"

#include "protocol/request_messages.h"
#include "protocol/wire_io.h"

namespace vh::outbound {

namespace {

OutMessage Account(OutType type, std::string_view id, std::string_view password) {
  return Encode(AccountRequest{type, std::string(id), std::string(password)});
}

OutMessage Post(OutType type, std::string_view title, std::string_view text) {
  return Encode(PostRequest{type, std::string(title), std::string(text)});
}

OutMessage Pair(OutType type, uint16_t a, uint16_t b) {
  return Encode(MoveRequest{type, a, b});
}

OutMessage Cast(OutType type, uint16_t slot, uint32_t id, uint16_t x, uint16_t y) {
  return Encode(CastRequest{type, slot, id, x, y});
}

}  // namespace

OutMessage Command(OutType type) {
  // A request without an argument still carries an index of 0, so it has the same three bytes as
  // an Indexed message.
  return Indexed(type, 0);
}

OutMessage Indexed(OutType type, uint16_t index) {
  return Encode(IndexRequest{type, index});
}

OutMessage Leave() {
  return Command(OutType::kLeave);
}
OutMessage ClientVersion() {
  return Indexed(OutType::kClientVersion, kClientVersion);
}
OutMessage LogOn(std::string_view id, std::string_view password) {
  return Account(OutType::kLogOn, id, password);
}
OutMessage CreateAccount(std::string_view id, std::string_view password) {
  return Account(OutType::kCreateAccount, id, password);
}
OutMessage KeyV() {
  return Indexed(OutType::kKeyV, 86);
}
OutMessage Turn(uint16_t dir) {
  return Encode(DirRequest{OutType::kTurn, dir});
}
OutMessage Step(uint16_t dir, uint16_t x, uint16_t y) {
  return Encode(StepRequest{OutType::kStep, dir, x, y});
}
OutMessage Chat(std::string_view text) {
  return Encode(TextRequest{OutType::kChat, std::string(text)});
}
OutMessage Strike(uint16_t dir) {
  return Encode(DirRequest{OutType::kStrike, dir});
}
OutMessage CastAtCharacter(uint16_t slot, ObjectId target, uint16_t x, uint16_t y) {
  return Cast(OutType::kCastAtCharacter, slot, target, x, y);
}
OutMessage CastUntargeted(uint16_t slot) {
  return Indexed(OutType::kCastUntargeted, slot);
}
OutMessage CastAtCell(uint16_t slot, uint16_t x, uint16_t y) {
  return Encode(CastAtCellRequest{OutType::kCastAtCell, slot, x, y});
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
  return Encode(UseItemOnRequest{OutType::kUseItemOn, slot, target});
}
OutMessage MoveItem(uint16_t from, uint16_t to) {
  return Pair(OutType::kMoveItem, from, to);
}
OutMessage MoveSpell(uint16_t from, uint16_t to) {
  return Pair(OutType::kMoveSpell, from, to);
}
OutMessage MenuChoice(uint32_t menu_id, uint16_t selected, std::string_view title) {
  return Encode(MenuChoiceRequest{OutType::kMenuChoice, menu_id, selected, std::string(title)});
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
  return Encode(NumberRequest{OutType::kTalkToNpc, npc});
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
  return Encode(TextRequest{OutType::kAddressAnswer, std::string(address)});
}
OutMessage MachineNumber(uint32_t number) {
  return Encode(NumberRequest{OutType::kMachineNumber, number});
}

}  // namespace vh::outbound
