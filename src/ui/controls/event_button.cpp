/*
 * Keeps a push button's look in one state byte: mouse events and SetDown write it and invalidate,
 * and OnPaint later turns it into a frame with the caption on top.
 */
#include "ui/controls/event_button.h"

#include "ui/toolkit/painter.h"

namespace vh {

TEventButton::TEventButton(std::string name) : Label(std::move(name)) {
  SetTransparent(true);
}

void TEventButton::SetDown(bool down) {
  state_ = down ? kPressed : kUp;
  Invalidate();
}

void TEventButton::OnMouseDown(const MouseEvent& e) {
  Label::OnMouseDown(e);
  // A repeated press while already down would change nothing, so it causes no repaint.
  if (e.button == MouseButton::kLeft && state_ != kPressed) {
    state_ = kPressed;
    Invalidate();
  }
}

void TEventButton::OnMouseUp(const MouseEvent& e) {
  Label::OnMouseUp(e);
  state_ = kUp;
  Invalidate();
}

void TEventButton::OnPaint(Painter& painter) {
  const Rect area = LocalRect();
  if (state_ == kUp) painter.DrawFrame(area, FrameStyle::kRaised);
  if (state_ == kPressed) painter.DrawFrame(area, FrameStyle::kSunken);
  const Size size = painter.MeasureText(font(), caption());
  // Negative when the text is larger than the button: width 40 and text 50 start at -5, sharing
  // the overhang between both sides.
  painter.DrawText((width() - size.width) / 2, (height() - size.height) / 2, font(), caption(),
                   text_color());
  // The paint handler still runs, as for every control.
  Control::OnPaint(painter);
}

}  // namespace vh
