#pragma once
#include "scene/core_adapters.h"
#include "scene/menu_class.h"

#include <string>

namespace vh {

// The overlay menu as the dispatcher, the main tick and the player's input see it: the
// adapter of the scene with the pointer tests added.
class MenuOverlayInput : public MenuClassOverlay {
 public:
  explicit MenuOverlayInput(TMenuClass& menu) : MenuClassOverlay(menu), menu_(menu) {}

  int32_t OriginX() const override { return menu_.PanelX(); }
  int32_t OriginY() const override { return menu_.PanelY(); }
  bool Hover(int32_t x, int32_t y) override { return menu_.Hover(x, y); }
  int32_t HitIcon(int32_t x, int32_t y) const override { return menu_.HitIcon(x, y); }
  bool Contains(int32_t x, int32_t y) const override { return menu_.Contains(x, y); }
  int32_t MenuId() const override { return menu_.MenuId(); }
  int32_t Selected() const override { return menu_.Selected(); }
  std::string Title() const override { return menu_.Title(); }

 private:
  TMenuClass& menu_;
};

}  // namespace vh
