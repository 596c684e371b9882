#include "ui/toolkit/scroll_bar.h"

#include "gfx/pixel_format.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {

namespace {

constexpr uint16_t kTrackColour = RGB555(26, 26, 26);
constexpr uint16_t kFaceColour = RGB555(22, 22, 22);
constexpr uint16_t kArrowColour = RGB555(2, 2, 2);
constexpr uint16_t kDisabledArrowColour = RGB555(15, 15, 15);

// A small solid triangle pointing up or down, centred in r.
void DrawArrow(Painter& painter, const Rect& r, bool up, uint16_t colour) {
  const int rows = 4;
  const int cx = r.x + r.width / 2;
  const int top = r.y + (r.height - rows) / 2;
  for (int i = 0; i < rows; ++i) {
    // Half-widths run 0, 1, 2, 3 for an up arrow, giving rows of 1, 3, 5 and 7 pixels; a down
    // arrow runs them backwards.
    const int half = up ? i : rows - 1 - i;
    painter.HLine(cx - half, top + i, 2 * half + 1, colour);
  }
}

}  // namespace

ScrollBar::ScrollBar(std::string name) : Control(std::move(name)) {
  SetTransparent(false);
  SetColor(kTrackColour);
}

void ScrollBar::SetRange(int count, int page) {
  count_ = std::max(count, 0);
  page_ = std::max(page, 1);
  // Must follow both assignments, since max_position() reads them. With position 90, SetRange(50,
  // 10) pulls it back to 40, without running on_scroll.
  position_ = std::clamp(position_, 0, max_position());
  Invalidate();
}

void ScrollBar::SetPosition(int position) {
  const int clamped = std::clamp(position, 0, max_position());
  if (clamped == position_) return;
  position_ = clamped;
  Invalidate();
}

void ScrollBar::UserMoves(int position) {
  const int before = position_;
  SetPosition(position);
  // Compares the clamped result, not the request, so pushing further at either end reports
  // nothing.
  if (position_ != before && on_scroll) on_scroll(position_);
}

void ScrollBar::ScrollBy(int lines) {
  UserMoves(position_ + lines);
}

int ScrollBar::ArrowHeight() const {
  // Capping at half the height keeps the two arrows from overlapping: a bar 20 high gets two of 10
  // and no track.
  return std::min(kWidth, height() / 2);
}

Rect ScrollBar::ThumbRect() const {
  const int arrow = ArrowHeight();
  const int track = height() - 2 * arrow;
  if (max_position() == 0 || track <= 0) return {};
  // The thumb takes the page's share of the track: height 132 leaves a track of 100, so 10 lines
  // of 50 give length 20. The inner min keeps clamp's lower bound from exceeding its upper one on
  // a track shorter than kMinThumb.
  const int length =
      std::clamp(track * page_ / std::max(count_, 1), std::min(kMinThumb, track), track);
  // Only the track left over by the thumb is travelled, so the last position puts the thumb's end
  // exactly at the lower arrow. Here 80 * 20 / 40 = 40 for position 20.
  const int offset = (track - length) * position_ / max_position();
  return {0, arrow + offset, width(), length};
}

void ScrollBar::OnPaint(Painter& painter) {
  const int arrow = ArrowHeight();
  const bool active = max_position() > 0;
  const Rect up{0, 0, width(), arrow};
  const Rect down{0, height() - arrow, width(), arrow};
  for (const auto& [r, is_up] : {std::pair{up, true}, std::pair{down, false}}) {
    painter.FillRect(r, kFaceColour);
    const bool sunk = pressed_ == (is_up ? Part::kUpArrow : Part::kDownArrow);
    painter.DrawFrame(r, sunk ? FrameStyle::kSunken : FrameStyle::kRaised);
    DrawArrow(painter, r, is_up, active ? kArrowColour : kDisabledArrowColour);
  }
  const Rect thumb = ThumbRect();
  if (!thumb.Empty()) {
    painter.FillRect(thumb, kFaceColour);
    painter.DrawFrame(thumb, FrameStyle::kRaised);
  }
  Control::OnPaint(painter);
}

void ScrollBar::OnMouseDown(const MouseEvent& e) {
  Control::OnMouseDown(e);
  if (e.button != MouseButton::kLeft) return;
  const int arrow = ArrowHeight();
  const Rect thumb = ThumbRect();
  if (e.y < arrow) {
    pressed_ = Part::kUpArrow;
    ScrollBy(-1);
  } else if (e.y >= height() - arrow) {
    pressed_ = Part::kDownArrow;
    ScrollBy(1);
  } else if (thumb.Empty()) {
    return;
  } else if (e.y < thumb.y) {
    ScrollBy(-page_);
  } else if (e.y >= thumb.Bottom()) {
    ScrollBy(page_);
  } else {
    pressed_ = Part::kThumb;
    // Remembering where the thumb was gripped stops it from jumping its top to the pointer on the
    // first move.
    grab_offset_ = e.y - thumb.y;
  }
  Invalidate();
}

void ScrollBar::OnMouseMove(const MouseEvent& e) {
  Control::OnMouseMove(e);
  if (pressed_ != Part::kThumb) return;
  const Rect thumb = ThumbRect();
  const int travel = height() - 2 * ArrowHeight() - thumb.height;
  if (travel <= 0) return;
  // Inverse of the offset in ThumbRect; adding travel / 2 below rounds to nearest. With travel 80
  // and maximum 40, offset 41 gives (1640 + 40) / 80 = 21.
  const int offset = std::clamp(e.y - grab_offset_ - ArrowHeight(), 0, travel);
  // Nearest position to where the thumb's top would be.
  UserMoves((offset * max_position() + travel / 2) / travel);
}

void ScrollBar::OnMouseUp(const MouseEvent& e) {
  Control::OnMouseUp(e);
  if (e.button != MouseButton::kLeft) return;
  pressed_ = Part::kNone;
  Invalidate();
}

void ScrollBar::OnMouseWheel(const MouseEvent& e, int delta) {
  Control::OnMouseWheel(e, delta);
  // A positive delta moves towards position 0, hence the minus sign.
  ScrollBy(-delta * kWheelLines);
}

}  // namespace vh
