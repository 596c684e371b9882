#include "server/game/request_gates.h"

#include "protocol/message_types.h"

namespace vh::server {

RequestGates::Kind RequestGates::KindOf(uint8_t type) {
  switch (static_cast<OutType>(type)) {
    case OutType::kTalkToNpc:
      return kTalk;
    case OutType::kUseItemKind1:
    case OutType::kUseItemKind2:
    case OutType::kUseItemKind3:
    case OutType::kPickUp:
    case OutType::kDropItem:
    case OutType::kTakeOff:
    case OutType::kUseItemOn:
    case OutType::kMoveItem:
    case OutType::kMoveSpell:
    case OutType::kMenuChoice:
    case OutType::kRaiseStrength:
    case OutType::kRaiseMagic:
    case OutType::kRaiseSpeed:
    case OutType::kRaiseVitality:
    case OutType::kIdentifyEquipped:
    case OutType::kSellItem:
    case OutType::kEntrustItem:
    case OutType::kIdentifyItem:
    case OutType::kRepairItem:
    case OutType::kTakeBackStored:
    case OutType::kRepairAll:
    case OutType::kDeleteSpell:
      return kItems;
    case OutType::kNoticeListPage:
    case OutType::kNoticeRead:
    case OutType::kNoticePost:
    case OutType::kSysopListPage:
    case OutType::kSysopRead:
    case OutType::kSysopPost:
      return kBoards;
    case OutType::kNetStateProbe:
      return kProbe;
    case OutType::kAddressAnswer:
      return kAddress;
    case OutType::kKeyV:
    case OutType::kKeyC:
    case OutType::kButtonPanelShown:
    case OutType::kButtonPanelHidden:
    case OutType::kSoundOn:
    case OutType::kSoundOff:
    case OutType::kKeyQ:
    case OutType::kKeyW:
    case OutType::kKeyE:
      return kKeys;
    default:
      return kUngated;
  }
}

bool RequestGates::Pass(uint8_t type, uint32_t now) {
  const Kind kind = KindOf(type);
  return kind == kUngated || gates_[kind].Take(now);
}

}  // namespace vh::server
