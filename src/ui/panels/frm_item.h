#pragma once
#include "ports/inventory_input.h"
#include "ports/message_panel.h"
#include "ui/controls/drag_item.h"
#include "ui/controls/event_button.h"
#include "ui/controls/i_label.h"
#include "ui/panels/character_panel.h"
#include "ui/panels/inventory_state.h"
#include "ui/toolkit/form.h"

#include <array>
#include <memory>

namespace vh {

class PopupMenu;
class TFrmMagic;

// The inventory: the 24 bag slots, the six equipment places and the storage panel with its 12
// slots. The server fills and empties them (messages 21 to 24, 49, 50); a double-click, a
// popup-menu entry or a drag inside the bag (while Shift is held) becomes a request. The item
// under the pointer is named in the bottom panel's information line.
class TFrmItem : public CharacterPanelForm, public MessagePanel, public InventoryInput {
 public:
  explicit TFrmItem(const CharacterPanelContext& context);
  ~TFrmItem() override;

  // The spell book, which the inventory hides when it shows (and the other way round).
  void SetSpellBook(TFrmMagic* magic) { magic_ = magic; }

  // MessagePanel
  void ProcessMessage(const TComData& message) override;
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }

  // InventoryInput
  void ToggleInventory() override;
  void ToggleStorage() override;
  void UseLifeDrug() override;
  void UseMagicDrug() override;
  void SetDragEnabled(bool on) override;
  int SelectedSlot() const override { return state_.SelectedSlot; }
  bool SlotOccupied(int slot) const override { return state_.SlotOccupied(slot); }

  const InventoryState& state() const { return state_; }

  // Handlers, named as they are bound.
  void ILabelsDblClick(int slot);
  void WearDblClick(int index);
  void StorageDblClick(int index);
  void PMUseClick();
  void PMDropClick();
  void PMSellClick();
  void PMEntrustClick();
  void PMIdentifyClick();
  void PMFixClick();
  void PMTakeOffClick();
  void PMWearIdentifyClick();
  void PmFixAllClick();
  void PMItemReturnClick();
  void BtnCloseClick() { ToggleStorage(); }

  // PopupMenu1 (bag), PopupMenu2 (equipment), PopupMenu3 (storage).
  const PopupMenu& BagMenu() const;
  const PopupMenu& WearMenu() const;
  const PopupMenu& StorageMenu() const;

  TILabel& BagLabel(int slot) { return *bag_[static_cast<size_t>(slot)]; }
  TILabel& WearLabel(int index) { return *wear_[static_cast<size_t>(index)]; }
  TILabel& StorageLabel(int index) { return *storage_[static_cast<size_t>(index)]; }

  // Components, named as in the layout.
  TILabel Image1;
  TILabel ILbHelmet;
  TILabel ILbAmulet;
  TILabel ILbWeapon;
  TILabel ILbArmor;
  TILabel ILbShield;
  TILabel ILbRing;
  Control PnEntrust;
  TILabel Image2;
  TEventButton BtnClose;

 protected:
  void OnHide() override;

 private:
  void FormCreate();
  void BuildMenus();
  void ShowPanel();
  void UseSlot(int slot);
  void Send(const std::optional<OutMessage>& message);
  void Refresh(const InventoryChange& change);
  void Hover(int bag, int wear, int storage, const std::string& hint);

  struct Menus;

  const TCharImager& icons_;
  InventoryState state_;
  std::array<std::unique_ptr<TILabel>, kBagSlots> bag_;
  std::array<TILabel*, kWearPlaces> wear_{};
  std::array<std::unique_ptr<TILabel>, kStorageSlots> storage_;
  TDragItem drag_{TDragItem::kItem, 0};
  std::unique_ptr<Menus> menus_;
  TFrmMagic* magic_ = nullptr;
};

}  // namespace vh
