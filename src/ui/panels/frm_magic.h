#pragma once
#include "ports/spell_book_panel.h"
#include "ui/controls/drag_item.h"
#include "ui/controls/event_button.h"
#include "ui/controls/i_label.h"
#include "ui/panels/character_panel.h"
#include "ui/panels/spell_slots.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/picture.h"

#include <array>
#include <memory>

namespace vh {

class PopupMenu;
class TFrmAttrib;
class TFrmItem;

// The spell book: the 40 spells the character knows (messages 25 and 26), the spell chosen
// for casting (CurrentSpell, also set by the keys 1 to 8), deleting and rearranging spells.
// It shows with the attributes panel beside it and hides the inventory.
class TFrmMagic : public CharacterPanelForm, public SpellBookPanel {
 public:
  explicit TFrmMagic(const CharacterPanelContext& context);
  ~TFrmMagic() override;

  void SetPanels(TFrmItem* items, TFrmAttrib* attributes) {
    items_ = items;
    attributes_ = attributes;
  }

  // MessagePanel
  void ProcessMessage(const TComData& message) override;
  void Show() override { Form::Show(); }
  void Hide() override { Form::Hide(); }
  bool Visible() const override { return visible(); }

  // SpellBookPanel
  void SetCurrentSpell(int slot) override { slots_.CurrentSpell = slot; }
  int CurrentSpell() const override { return slots_.CurrentSpell; }
  void SelectSpell(int slot) override;
  SpellCastInfo SpellRecord(int slot) const override;
  void ToggleSpellBook() override;
  void SetDragEnabled(bool on) override;

  const SpellSlots& slots() const { return slots_; }

  // Handlers, named as they are bound.
  void ILabelsClick(int slot);
  void PMenuSelectClick();
  void PMenuDeleteClick();
  void BtnCloseClick() { Hide(); }

  // PopupMenu1: Select, Delete.
  const PopupMenu& SlotMenu() const;

  TILabel& SlotLabel(int slot) { return *labels_[static_cast<size_t>(slot)]; }

  // Components, named as in the layout.
  Picture Image1;
  TEventButton BtnClose;

 protected:
  void OnHide() override;

 private:
  void FormCreate();
  void BuildMenus();

  struct Menus;

  const TCharImager& icons_;
  SpellSlots slots_;
  std::array<std::unique_ptr<TILabel>, kSpellSlots> labels_;
  TDragItem drag_{TDragItem::kMagic, 0};
  std::unique_ptr<Menus> menus_;
  TFrmItem* items_ = nullptr;
  TFrmAttrib* attributes_ = nullptr;
};

}  // namespace vh
