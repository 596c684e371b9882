#pragma once
#include "net/com_data.h"

#include <cstdint>
#include <string>

namespace vh {

// The server-driven picture menu.
class OverlayMenu {
 public:
  virtual ~OverlayMenu() = default;
  virtual void Hide() = 0;
  // Message 62.
  virtual void ProcessMessage(const TComData& message) = 0;
  virtual bool Shown() const = 0;

  // Pointer tests of the player's input, in panel coordinates (view pixels minus the origin).
  virtual int32_t OriginX() const { return 0; }
  virtual int32_t OriginY() const { return 0; }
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
  void Hide() override {}
  void ProcessMessage(const TComData&) override {}
  bool Shown() const override { return false; }
};

}  // namespace vh
