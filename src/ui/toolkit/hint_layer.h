#pragma once
#include "ui/toolkit/geometry.h"
#include "ui/toolkit/text_renderer.h"
#include "ui/toolkit/timer.h"

#include <cstdint>
#include <string>

namespace vh {

class Control;
class Desktop;
class Painter;
class TimerQueue;

// The hint pop-up of a desktop. When the pointer has rested for kDelayMs over a showing,
// enabled control whose hint is not empty (and that has not switched hints off), a small box
// with the hint appears below and right of the pointer, moved as needed to stay on the screen,
// drawn above every form. Moving within the control keeps it; it goes when the pointer reaches
// another control or leaves the screen, on any press, key or wheel, when a drag starts or a
// popup menu opens, and when the control hides or its hint is emptied. After a press or key it
// stays away until the pointer reaches another control.
//
// The desktop owns it and tells it what happens (Desktop::EnableHints); the wait is a one-shot
// run of a timer of the main loop's queue.
class HintLayer {
 public:
  static constexpr uint32_t kDelayMs = 500;
  // From the pointer to the box's top-left corner: clear of the arrow.
  static constexpr int kOffsetX = 12;
  static constexpr int kOffsetY = 20;
  // Between the text and the 1-pixel frame.
  static constexpr int kPaddingX = 3;
  static constexpr int kPaddingY = 1;

  HintLayer(Desktop& desktop, TimerQueue& timers);
  HintLayer(const HintLayer&) = delete;
  HintLayer& operator=(const HintLayer&) = delete;

  // The control under the pointer is now control (null: none).
  void HoverChanged(Control* control);
  // A press, key, wheel, drag or popup menu: the box goes and the wait stops.
  void Dismiss();
  // The control's hint text or its hint switch changed.
  void HintChanged(const Control& control);
  // control and everything below it leave the tree.
  void Forget(const Control& control);

  bool showing() const { return showing_; }
  bool waiting() const { return timer_.enabled(); }
  // The control whose hint is shown or awaited, or null.
  Control* control() const { return control_; }
  const std::string& text() const { return text_; }
  // Where the box lies on the screen while showing.
  const Rect& bounds() const { return bounds_; }

  void Paint(Painter& screen) const;

 private:
  void Show();
  void Hide();
  bool CanShow() const;
  void Place();

  Desktop& desktop_;
  Timer timer_;
  Control* control_ = nullptr;
  bool showing_ = false;
  std::string text_;
  Point pointer_;  // where the pointer was when the box appeared
  Rect bounds_;
  Font font_;
};

}  // namespace vh
