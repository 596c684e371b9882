#include "app/panel_forms.h"

#include "data/pixel_format.h"

namespace vh {

namespace {

constexpr uint16_t kPanelColour = RGB555(3, 3, 5);
constexpr uint16_t kTitleColour = RGB555(14, 14, 18);

}  // namespace

PanelForm::PanelForm(Desktop& desktop, std::string name, const Rect& bounds)
    : Form(desktop, name), title_(name + ".Title") {
  SetBounds(bounds);
  SetTransparent(false);
  SetColor(kPanelColour);
  SetAlwaysOnTop(true);
  title_.SetCaption(name);
  title_.SetAlignment(TextAlign::kCenter);
  title_.SetLayout(TextLayout::kCenter);
  title_.SetTextColor(kTitleColour);
  AddChild(title_, LocalRect());
}

PlaceholderAttributes::PlaceholderAttributes(Desktop& desktop, const Rect& bounds)
    : PlaceholderPanel(desktop, "FrmAttrib", bounds), LbName("LbName") {
  LbName.SetAlignment(TextAlign::kCenter);
  LbName.SetTextColor(RGB555(31, 31, 31));
  AddChild(LbName, {0, 8, bounds.width, 20});
}

}  // namespace vh
