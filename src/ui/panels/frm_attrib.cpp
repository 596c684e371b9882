/*
 * Shows the character's figures and turns clicks on the second-value labels into raise requests. A
 * message goes first to figures_, which keeps the state and returns the effects; the labels are
 * then refilled and the host is told of life, mana, gauges and chat as those effects ask. The
 * labels are made once, one per Figure, and indexed by it from then on.
 */
#include "ui/panels/frm_attrib.h"

#include "data/orv2_image_lib.h"
#include "ui/panels/frm_attrib_layout.h"
#include "ui/toolkit/desktop.h"

namespace vh {

namespace layout = attrib_layout;

namespace {

const Font kFigureFont{"sans", 11, false};

bool IsSecondValue(Figure f) {
  return f == Figure::kCStrength || f == Figure::kCMagic || f == Figure::kCSpeed ||
         f == Figure::kCVitality;
}

bool IsFreeLine(Figure f) {
  // Relies on kAttrib1 and the lines after it closing the enum; a figure added behind them would
  // be left-aligned too.
  return f >= Figure::kAttrib1;
}

}  // namespace

TFrmAttrib::TFrmAttrib(const CharacterPanelContext& context)
    : CharacterPanelForm(context, "FrmAttrib", {0, 0, layout::kWidth, layout::kHeight}),
      Image1("Image1") {
  FormCreate();
  if (context.attrib_pictures != nullptr)
    Image1.SetImage(context.attrib_pictures->GetImage(layout::kPicture));
}

TFrmAttrib::~TFrmAttrib() = default;

void TFrmAttrib::FormCreate() {
  AddChild(Image1, LocalRect());
  Image1.handlers.click = [this] { host_.FocusGameView(); };

  for (int i = 0; i < kFigureCount; ++i) {
    const auto f = static_cast<Figure>(i);
    auto label = std::make_unique<Label>(layout::kLabels[i].name);
    label->SetFont(kFigureFont);
    label->SetTextColor(0);
    label->SetAlignment(IsFreeLine(f) ? TextAlign::kLeft : TextAlign::kCenter);
    label->SetLayout(TextLayout::kCenter);
    // Any click keeps the keyboard with the game.
    if (IsSecondValue(f)) {
      label->handlers.click = [this, f] { LbCStrengthClick(f); };
      label->handlers.double_click = [this] { host_.FocusGameView(); };
    } else {
      label->handlers.click = [this] { host_.FocusGameView(); };
      label->handlers.double_click = [this] { host_.FocusGameView(); };
    }
    AddChild(*label, layout::kLabels[i].bounds);
    // Moving the pointer does not move the label, so the reference given to AddChild stays valid.
    labels_[static_cast<size_t>(i)] = std::move(label);
  }
  ShowFigures();
}

void TFrmAttrib::ShowFigures() {
  for (int i = 0; i < kFigureCount; ++i)
    labels_[static_cast<size_t>(i)]->SetCaption(figures_.Caption(static_cast<Figure>(i)));
}

void TFrmAttrib::SetPlayerName(const std::string& name) {
  // Stored in figures_ as well, because ShowFigures refills each label from there and would
  // otherwise bring the old name back.
  figures_.SetCaption(Figure::kName, name);
  FigureLabel(Figure::kName).SetCaption(name);
}

void TFrmAttrib::ProcessMessage(const TComData& message) {
  const FigureEffects effects = figures_.ProcessMessage(message);
  ShowFigures();
  if (effects.life_changed) host_.ShowLife(figures_.Life);
  if (effects.mana_changed) host_.ShowMana(figures_.Mana);
  if (effects.show_panel && !Visible()) {
    // Shown by the server, not by the player: the keyboard stays where it was (the player may
    // be typing a chat line).
    Form* active = desktop()->active_form();
    Show();
    // With no form active before, or this one already active, there is no focus to give back.
    if (active != nullptr && active != this) desktop()->Activate(active);
  }
  if (effects.redraw_gauges) host_.RedrawGauges();
  if (effects.chat) host_.AddChatLine(effects.chat->text, effects.chat->fore, effects.chat->back);
}

void TFrmAttrib::LbCStrengthClick(Figure f) {
  // figures_ decides whether the click asks for anything; without a request only the focus moves.
  if (const std::optional<OutMessage> m = figures_.RaiseRequest(f)) host_.SendData(*m);
  host_.FocusGameView();
}

}  // namespace vh
