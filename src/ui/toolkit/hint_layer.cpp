#include "ui/toolkit/hint_layer.h"

#include "gfx/pixel_format.h"
#include "platform/display.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {

namespace {

constexpr uint16_t kBoxColour = RGB555(2, 2, 4);
constexpr uint16_t kFrameColour = RGB555(20, 20, 20);
constexpr uint16_t kTextColour = RGB555(31, 31, 28);

}  // namespace

HintLayer::HintLayer(Desktop& desktop, TimerQueue& timers)
    : desktop_(desktop), timer_(timers, kDelayMs) {
  timer_.on_timer = [this] { Show(); };
}

void HintLayer::HoverChanged(Control* control) {
  // Returning here leaves a running wait or a shown box alone, and keeps a dismissed hint away
  // while the pointer stays on the control.
  if (control == control_) return;
  Dismiss();
  control_ = control;
  if (control_ != nullptr) timer_.SetEnabled(true);
}

void HintLayer::Dismiss() {
  timer_.SetEnabled(false);
  Hide();
}

void HintLayer::HintChanged(const Control& control) {
  // During the wait nothing has to be updated, because Show reads the hint when the timer runs.
  if (&control != control_ || !showing_) return;
  if (!CanShow()) {
    Hide();
    return;
  }
  text_ = control_->hint();
  // The box may change size with the text, but it is placed from the pointer position saved in
  // Show, so it does not follow the pointer.
  Place();
  desktop_.Invalidate();
}

void HintLayer::Forget(const Control& control) {
  // The hovered control may lie anywhere below the one that leaves, so the subtree is tested;
  // otherwise control_ would keep pointing at a control outside the tree.
  if (control_ == nullptr || !control.Contains(control_)) return;
  Dismiss();
  control_ = nullptr;
}

// The wait is over: one run of the timer, which stops again here.
void HintLayer::Show() {
  timer_.SetEnabled(false);
  if (!CanShow()) return;
  text_ = control_->hint();
  pointer_ = desktop_.pointer();
  Place();
  showing_ = true;
  desktop_.Invalidate();
}

void HintLayer::Hide() {
  if (!showing_) return;
  showing_ = false;
  text_.clear();
  bounds_ = {};
  desktop_.Invalidate();
}

bool HintLayer::CanShow() const {
  const Control* c = control_;
  return c != nullptr && c == desktop_.hovered() && c->show_hint() && !c->hint().empty() &&
         c->IsShowing() && c->IsEnabledInTree() && desktop_.captured() == nullptr &&
         !desktop_.dragging() && desktop_.open_popup() == nullptr;
}

// Below and right of the pointer; near the right edge the box moves left, near the bottom it
// goes above the pointer, so that it never covers the pointer nor leaves the screen.
void HintLayer::Place() {
  const Size text = desktop_.text_renderer().Measure(font_, text_);
  // The extra 1 on each side is the frame: a text 40 pixels wide gives 40 + 2 * (3 + 1) = 48.
  const int width = text.width + 2 * (kPaddingX + 1);
  const int height = std::max(text.height, font_.height) + 2 * (kPaddingY + 1);
  int x = pointer_.x + kOffsetX;
  int y = pointer_.y + kOffsetY;
  if (x + width > kScreenWidth) x = kScreenWidth - width;
  // With the pointer at y 590 and a height of 17 the box starts at 571 and ends 2 pixels above the
  // pointer.
  if (y + height > kScreenHeight) y = pointer_.y - height - 2;
  bounds_ = {std::max(x, 0), std::max(y, 0), width, height};
}

void HintLayer::Paint(Painter& screen) const {
  if (!showing_) return;
  Painter painter = screen.Clipped(bounds_);
  const Rect area{0, 0, bounds_.width, bounds_.height};
  painter.FillRect(area, kBoxColour);
  painter.DrawFrame(area, FrameStyle::kRaised, kFrameColour, kFrameColour);
  const int text_height = painter.MeasureText(font_, text_).height;
  painter.DrawText(kPaddingX + 1, (area.height - text_height) / 2, font_, text_, kTextColour);
}

}  // namespace vh
