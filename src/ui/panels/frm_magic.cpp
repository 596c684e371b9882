#include "ui/panels/frm_magic.h"

#include "gfx/pixel_format.h"
#include "platform/display.h"
#include "scene/char_imager.h"
#include "ui/panels/frm_attrib.h"
#include "ui/panels/frm_item.h"
#include "ui/panels/frm_magic_layout.h"
#include "ui/panels/panel_picture.h"
#include "ui/toolkit/popup_menu.h"

namespace vh {

namespace layout = magic_layout;

struct TFrmMagic::Menus {
  PopupMenu PopupMenu1{"PopupMenu1"};
};

TFrmMagic::TFrmMagic(const CharacterPanelContext& context)
    : CharacterPanelForm(context, "FrmMagic",
                         {kScreenWidth - layout::kWidth, 0, layout::kWidth, layout::kHeight}),
      Image1("Image1"),
      BtnClose("BtnClose"),
      icons_(context.icons) {
  FormCreate();
  LoadPanelPicture(context.files, context.dialogs, layout::kPicture, Image1, "the spell book");
}

// Defined here, where Menus is a complete type, because the unique_ptr has to delete it and the
// header only declares the struct.
TFrmMagic::~TFrmMagic() = default;

void TFrmMagic::FormCreate() {
  AddChild(Image1, LocalRect());
  // Moving onto the picture around the slots marks that no spell is hovered; PMenuSelectClick
  // tests for this -1.
  Image1.handlers.mouse_move = [this](const MouseEvent&) { slots_.HoveredSpell = -1; };

  for (int i = 0; i < kSpellSlots; ++i) {
    auto label = std::make_unique<TILabel>("ILabel" + std::to_string(i + 1));
    MakeDragSlot(*label, i, drag_, TDragItem::kMagic, [this](int source, int target) {
      host_.SendData(SpellSlots::MoveRequest(source, target));
    });
    label->set_drag_mode(DragMode::kAutomatic);
    label->SetImage(icons_.SpellIcon(0));
    ControlHandlers& h = label->handlers;
    h.click = [this, i] { ILabelsClick(i); };
    h.double_click = [this, i] { ILabelsClick(i); };
    h.mouse_move = [this, i](const MouseEvent&) {
      slots_.HoveredSpell = i;
      host_.ShowProfile(slots_.Hint(i));
    };
    // Slot 10 falls in column 2 of row 1: x = 20 + 60 * 2 = 140, y = 22 + 60 * 1 = 82.
    AddChild(*label, layout::Slot(i));
    labels_[static_cast<size_t>(i)] = std::move(label);
  }

  BtnClose.SetAlignment(TextAlign::kCenter);
  BtnClose.SetLayout(TextLayout::kCenter);
  BtnClose.SetTextColor(RGB555(31, 29, 24));
  BtnClose.SetCaption("Close");
  BtnClose.handlers.click = [this] { BtnCloseClick(); };
  AddChild(BtnClose, layout::kBtnClose);
  BuildMenus();
}

// Has to run after the labels are created, since each of them is given a pointer to the one shared
// menu.
void TFrmMagic::BuildMenus() {
  menus_ = std::make_unique<Menus>();
  PopupMenu& menu = menus_->PopupMenu1;
  menu.Add("PMenuSelect", "Select", [this] { PMenuSelectClick(); });
  menu.Add("PMenuDelete", "Delete", [this] { PMenuDeleteClick(); });
  for (auto& label : labels_) label->set_popup_menu(&menu);
}

const PopupMenu& TFrmMagic::SlotMenu() const {
  return menus_->PopupMenu1;
}

void TFrmMagic::ProcessMessage(const TComData& message) {
  const int slot = slots_.ProcessMessage(message);
  if (slot < 0) return;
  TILabel& label = SlotLabel(slot);
  // An emptied slot shows the library's image 0, the empty slot's picture.
  label.SetImage(icons_.SpellIcon(slots_.Icon(slot)));
  label.set_hint(slots_.Hint(slot));
}

void TFrmMagic::ILabelsClick(int slot) {
  SelectSpell(slot);
}

void TFrmMagic::SelectSpell(int slot) {
  if (!SpellSlots::InRange(slot)) return;
  host_.ShowCurrentSpell(SlotLabel(slot).Image());
  slots_.CurrentSpell = slot;
}

SpellCastInfo TFrmMagic::SpellRecord(int slot) const {
  if (!SpellSlots::InRange(slot)) return {};
  return {slots_.TargetKind(slot), slots_.Number(slot)};
}

void TFrmMagic::PMenuSelectClick() {
  if (slots_.HoveredSpell != -1) SelectSpell(slots_.HoveredSpell);
}

void TFrmMagic::PMenuDeleteClick() {
  if (const std::optional<OutMessage> m = slots_.DeleteRequest()) host_.SendData(*m);
}

// Closing takes the attributes panel along. A panel pointer is null until SetPanels is called, and
// a null one is skipped.
void TFrmMagic::ToggleSpellBook() {
  if (Visible()) {
    Hide();
    if (attributes_ != nullptr && attributes_->Visible()) attributes_->Hide();
    return;
  }
  if (items_ != nullptr && items_->Visible()) items_->Hide();
  if (attributes_ != nullptr && !attributes_->Visible()) attributes_->Show();
  Show();
}

void TFrmMagic::SetDragEnabled(bool on) {
  const DragMode mode = on ? DragMode::kAutomatic : DragMode::kManual;
  // Slot 0 speaks for all: the slots start automatic and the loop below switches them together, so
  // a match here means nothing is left to change.
  if (SlotLabel(0).drag_mode() == mode) return;
  for (auto& label : labels_) label->set_drag_mode(mode);
}

void TFrmMagic::OnHide() {
  host_.PanelHidden();
  Form::OnHide();
}

}  // namespace vh
