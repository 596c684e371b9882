#pragma once
#include "ui/toolkit/label.h"

#include <cstdint>
#include <string>

namespace vh {

class Painter;

// A label drawn as a flat push button: a raised 1-pixel frame when up, a sunken one while
// pressed, the caption centred over whatever lies below (the button paints no colour of its
// own). The left button presses it; any release lets it up again, wherever the pointer is;
// the click comes from the toolkit only for a release over the button. The right button
// changes nothing in its look.
class TEventButton : public Label {
 public:
  static constexpr uint8_t kUp = 0;
  static constexpr uint8_t kPressed = 2;

  explicit TEventButton(std::string name = {});

  bool Down() const { return state_ == kPressed; }
  void SetDown(bool down);
  uint8_t state() const { return state_; }

  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void OnPaint(Painter& painter) override;

 private:
  uint8_t state_ = kUp;
};

}  // namespace vh
