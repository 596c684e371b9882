#pragma once
#include "protocol/inbound_messages.h"

#include <cstdint>
#include <string>

namespace vh {

// The server-driven picture menu as the dispatcher, the main tick and the player's input see
// it. TMenuClass (scene/) is the menu; this is only the face it shows the core, so that the
// core does not include the scene.
class OverlayMenu {
 public:
  virtual ~OverlayMenu() = default;
  // Opens the menu from message 62; a new message while open replaces it.
  virtual void Show(const MenuMessage& message) = 0;
  virtual void Hide() = 0;
  virtual bool Shown() const = 0;

  // Pointer tests of the player's input, in panel coordinates (view pixels minus the panel's
  // position).
  virtual int32_t PanelX() const { return 0; }
  virtual int32_t PanelY() const { return 0; }
  // Moves the highlighted entry to the point; true when it changed.
  virtual bool Hover(int32_t /*x*/, int32_t /*y*/) { return false; }
  // The picture index under the point, or -1.
  virtual int32_t HitIcon(int32_t /*x*/, int32_t /*y*/) const { return -1; }
  // Shown and the point lies on the panel.
  virtual bool Contains(int32_t /*x*/, int32_t /*y*/) const { return false; }
  // The values of the last message 62 that a choice sends back.
  virtual int32_t MenuId() const { return 0; }
  virtual int32_t Selected() const { return 0; }
  virtual std::string Title() const { return {}; }
};

// A menu that is never shown.
class NullOverlayMenu : public OverlayMenu {
 public:
  void Show(const MenuMessage&) override {}
  void Hide() override {}
  bool Shown() const override { return false; }
};

}  // namespace vh
