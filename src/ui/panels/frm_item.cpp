#include "ui/panels/frm_item.h"

#include "data/orv2_image_lib.h"
#include "gfx/pixel_format.h"
#include "platform/display.h"
#include "protocol/outbound.h"
#include "scene/char_imager.h"
#include "ui/panels/frm_item_layout.h"
#include "ui/panels/frm_magic.h"
#include "ui/toolkit/popup_menu.h"

namespace vh {

namespace layout = item_layout;

namespace {

// A missing library gives a null picture, so the constructor can call SetImage without checking.
const TOrv2Image* PictureOf(const TOrv2ImageLib* pictures, int index) {
  return pictures != nullptr ? pictures->GetImage(index) : nullptr;
}

}  // namespace

TFrmItem::TFrmItem(const CharacterPanelContext& context)
    : CharacterPanelForm(context, "FrmItem",
                         {kScreenWidth - layout::kWidth, 0, layout::kWidth, layout::kHeight}),
      Image1("Image1"),
      ILbHelmet("ILbHelmet"),
      ILbAmulet("ILbAmulet"),
      ILbWeapon("ILbWeapon"),
      ILbArmor("ILbArmor"),
      ILbShield("ILbShield"),
      ILbRing("ILbRing"),
      PnEntrust("PnEntrust"),
      Image2("Image2"),
      BtnClose("BtnClose"),
      icons_(context.icons) {
  FormCreate();
  // The pictures are drawn where the panel's layout leaves room for the slots.
  Image1.SetImage(PictureOf(context.item_pictures, layout::kInventoryPicture));
  Image2.SetImage(PictureOf(context.item_pictures, layout::kStoragePicture));
}

// The three popup menus: the bag's, the equipment's and the storage's.
struct TFrmItem::Menus {
  // The labels are given the addresses of these menus, so the menus must stay in place while the
  // labels can still open them.
  PopupMenu PopupMenu1{"PopupMenu1"};
  PopupMenu PopupMenu2{"PopupMenu2"};
  PopupMenu PopupMenu3{"PopupMenu3"};
};

// Defaulted here because deleting menus_ needs the full definition of Menus, which the header only
// declares.
TFrmItem::~TFrmItem() = default;

// Needs bag_, wear_ and storage_ filled, since it ends by attaching a menu to each label. The
// entries carry no slot number: one menu serves a whole area, and the slot meant is the one the
// mouse_move handlers recorded in state_.
void TFrmItem::BuildMenus() {
  menus_ = std::make_unique<Menus>();
  PopupMenu& bag = menus_->PopupMenu1;
  bag.Add("PMUse", "Use", [this] { PMUseClick(); });
  bag.Add("PMDrop", "Drop", [this] { PMDropClick(); });
  bag.Add("PMSell", "Sell", [this] { PMSellClick(); });
  bag.Add("PMEntrust", "Entrust", [this] { PMEntrustClick(); });
  bag.Add("PMIdentify", "Identify", [this] { PMIdentifyClick(); });
  bag.Add("PMFix", "Fix Item", [this] { PMFixClick(); });
  PopupMenu& wear = menus_->PopupMenu2;
  wear.Add("PMTakeOff", "Take Off", [this] { PMTakeOffClick(); });
  wear.Add("PMWearIdentify", "Identify", [this] { PMWearIdentifyClick(); });
  wear.Add("PmFixAll", "Fix Item", [this] { PmFixAllClick(); });
  menus_->PopupMenu3.Add("PMItemReturn", "Find", [this] { PMItemReturnClick(); });
  for (auto& label : bag_) label->set_popup_menu(&bag);
  for (TILabel* label : wear_) label->set_popup_menu(&wear);
  for (auto& label : storage_) label->set_popup_menu(&menus_->PopupMenu3);
}

const PopupMenu& TFrmItem::BagMenu() const {
  return menus_->PopupMenu1;
}
const PopupMenu& TFrmItem::WearMenu() const {
  return menus_->PopupMenu2;
}
const PopupMenu& TFrmItem::StorageMenu() const {
  return menus_->PopupMenu3;
}

void TFrmItem::FormCreate() {
  AddChild(Image1, LocalRect());
  // The background gets the pointer between the slots, where no slot is hovered.
  Image1.handlers.mouse_move = [this](const MouseEvent&) { state_.ResetHover(); };

  for (int i = 0; i < kBagSlots; ++i) {
    auto label = std::make_unique<TILabel>("ILabel" + std::to_string(i));
    // A drop only sends the request with the source and target slots; the pictures change when the
    // server's answer reaches Refresh.
    MakeDragSlot(*label, i, drag_, TDragItem::kItem, [this](int source, int target) {
      host_.SendData(
          outbound::MoveItem(static_cast<uint16_t>(source), static_cast<uint16_t>(target)));
    });
    ControlHandlers& h = label->handlers;
    h.double_click = [this, i] { ILabelsDblClick(i); };
    h.mouse_move = [this, i](const MouseEvent&) {
      // Besides feeding the information line, this records the slot that the bag's menu entries
      // act on.
      state_.SelectedSlot = i;
      host_.ShowProfile(state_.BagHint(i));
    };
    AddChild(*label, layout::BagSlot(i));
    bag_[static_cast<size_t>(i)] = std::move(label);
  }

  // Must be filled before the loop, as WearLabel reads it. The order is the place index shared by
  // layout::kWear, the state and the TakeOff request: ILbWeapon is 2 in all of them.
  wear_ = {&ILbHelmet, &ILbAmulet, &ILbWeapon, &ILbArmor, &ILbShield, &ILbRing};
  for (int i = 0; i < kWearPlaces; ++i) {
    TILabel& label = WearLabel(i);
    MakeSlotLabel(label, i);
    label.handlers.double_click = [this, i] { WearDblClick(i); };
    label.handlers.mouse_move = [this, i](const MouseEvent&) {
      state_.HoveredWear = i;
      host_.ShowProfile(state_.Wear(i).hint);
    };
    AddChild(label, layout::kWear[i]);
  }

  AddChild(PnEntrust, layout::kPnEntrust);
  // Children of PnEntrust are placed relative to it and are hidden with it: BtnClose at 89, 116
  // lies at 89, 336 in the form.
  PnEntrust.AddChild(Image2, {0, 0, layout::kPnEntrust.width, layout::kPnEntrust.height});
  Image2.handlers.mouse_move = [this](const MouseEvent&) { state_.ResetHover(); };
  for (int i = 0; i < kStorageSlots; ++i) {
    // The name counts from 1 but the handlers use the index from 0, so storage slot 0 is ILabel1.
    // Bag slot 1 has that name too, so a name alone does not identify a slot.
    auto label = std::make_unique<TILabel>("ILabel" + std::to_string(i + 1));
    MakeSlotLabel(*label, i);
    label->handlers.double_click = [this, i] { StorageDblClick(i); };
    label->handlers.mouse_move = [this, i](const MouseEvent&) {
      state_.HoveredStorage = i;
      host_.ShowProfile(state_.Storage(i).hint);
    };
    PnEntrust.AddChild(*label, layout::kStorage[i]);
    storage_[static_cast<size_t>(i)] = std::move(label);
  }
  BtnClose.SetAlignment(TextAlign::kCenter);
  BtnClose.SetTextColor(RGB555(31, 29, 24));
  BtnClose.SetCaption("Close");
  BtnClose.handlers.click = [this] { BtnCloseClick(); };
  PnEntrust.AddChild(BtnClose, layout::kBtnClose);
  PnEntrust.SetVisible(false);

  // Last, when all the labels exist.
  BuildMenus();
}

void TFrmItem::ProcessMessage(const TComData& message) {
  // The state takes in the message first; Refresh then reads the new values back from it.
  Refresh(state_.ProcessMessage(message));
}

void TFrmItem::Refresh(const InventoryChange& change) {
  using Area = InventoryChange::Area;
  const int i = change.index;
  switch (change.area) {
    case Area::kBag: {
      TILabel& label = BagLabel(i);
      // A filled slot keeps its message 23, type byte first; an emptied one is all zero.
      const bool filled = state_.Record(i)[0] != 0;
      // A null picture clears the slot.
      label.SetImage(filled ? icons_.ItemImage(state_.BagIcon(i)) : nullptr);
      label.set_hint(state_.BagHint(i));
      break;
    }
    case Area::kWear:
    case Area::kStorage: {
      const bool wear = change.area == Area::kWear;
      TILabel& label = wear ? WearLabel(i) : StorageLabel(i);
      const ItemLabelState& s = wear ? state_.Wear(i) : state_.Storage(i);
      label.SetCaption({});
      label.set_hint(s.hint);
      // Equipment places alone carry a fill colour from the state; storage slots keep theirs.
      if (wear) label.SetFillColor(s.fill);
      label.SetImage(s.has_image ? icons_.ItemImage(s.icon) : nullptr);
      break;
    }
    case Area::kNone:
      break;
  }
}

void TFrmItem::ShowPanel() {
  // magic_ is null until SetSpellBook is called.
  if (magic_ != nullptr && magic_->Visible()) magic_->Hide();
  Show();
}

void TFrmItem::ToggleInventory() {
  if (Visible()) {
    Hide();
    return;
  }
  // PnEntrust is left as it was, so a storage panel that was open when the inventory closed shows
  // again with it.
  ShowPanel();
}

void TFrmItem::ToggleStorage() {
  if (Visible()) {
    // With the inventory open, only the storage part is switched. The storage's Close button also
    // comes through here, and as it can be clicked only while that part shows, it closes it.
    PnEntrust.SetVisible(!PnEntrust.visible());
    return;
  }
  // From hidden, the storage part is forced on, whatever its last setting, before the whole panel
  // shows.
  PnEntrust.SetVisible(true);
  ShowPanel();
}

void TFrmItem::UseSlot(int slot) {
  Send(state_.UseRequest(slot));
}

void TFrmItem::UseLifeDrug() {
  UseSlot(state_.FindByName(kLifeDrug));
}

void TFrmItem::UseMagicDrug() {
  UseSlot(state_.FindByName(kMagicDrug));
}

void TFrmItem::SetDragEnabled(bool on) {
  const DragMode mode = on ? DragMode::kAutomatic : DragMode::kManual;
  // Bag slots change mode together, so slot 0 stands for all and repeated calls with the same
  // setting cost nothing.
  if (BagLabel(0).drag_mode() == mode) return;
  for (auto& label : bag_) label->set_drag_mode(mode);
}

void TFrmItem::Send(const std::optional<OutMessage>& message) {
  // An empty optional means that the state has no request to make, and nothing is sent.
  if (message) host_.SendData(*message);
}

void TFrmItem::ILabelsDblClick(int slot) {
  UseSlot(slot);
}

void TFrmItem::WearDblClick(int index) {
  // The place double-clicked, whether it holds an item or not.
  host_.SendData(outbound::TakeOff(static_cast<uint16_t>(index)));
}

void TFrmItem::StorageDblClick(int /*index*/) {
  Send(state_.StorageFind());
}

void TFrmItem::PMUseClick() {
  Send(state_.BagUse());
}
void TFrmItem::PMDropClick() {
  Send(state_.BagDrop());
}
void TFrmItem::PMSellClick() {
  Send(state_.BagSell());
}
void TFrmItem::PMEntrustClick() {
  Send(state_.BagEntrust());
}
void TFrmItem::PMIdentifyClick() {
  Send(state_.BagIdentify());
}
void TFrmItem::PMFixClick() {
  Send(state_.BagFix());
}
void TFrmItem::PMTakeOffClick() {
  Send(state_.WearTakeOff());
}
void TFrmItem::PMWearIdentifyClick() {
  Send(state_.WearIdentify());
}
void TFrmItem::PmFixAllClick() {
  // Takes nothing from the hovered place, unlike the other two entries of this menu, so it is sent
  // without a check.
  host_.SendData(InventoryState::WearFixAll());
}
void TFrmItem::PMItemReturnClick() {
  Send(state_.StorageFind());
}

void TFrmItem::OnHide() {
  host_.PanelHidden();
  Form::OnHide();
}

}  // namespace vh
