/*
 * Builds the plain dark panel windows: PanelForm's constructor sets place, colour and stacking for
 * every panel, and the attributes panel adds a centred white name label as wide as the panel
 * itself.
 */
#include "app/panel_forms.h"

#include "data/pixel_format.h"

namespace vh {

namespace {

constexpr uint16_t kPanelColour = RGB555(3, 3, 5);

}  // namespace

PanelForm::PanelForm(Desktop& desktop, std::string name, const Rect& bounds)
    : Form(desktop, std::move(name)) {
  SetBounds(bounds);
  SetTransparent(false);
  SetColor(kPanelColour);
  SetAlwaysOnTop(true);
}

PlaceholderAttributes::PlaceholderAttributes(Desktop& desktop, const Rect& bounds)
    : PlaceholderPanel(desktop, "FrmAttrib", bounds), LbName("LbName") {
  LbName.SetAlignment(TextAlign::kCenter);
  LbName.SetTextColor(RGB555(31, 31, 31));
  AddChild(LbName, {0, 8, bounds.width, 20});
}

}  // namespace vh
