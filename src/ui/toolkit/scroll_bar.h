#pragma once
// A vertical scroll bar: an arrow at each end, the track between them and a thumb whose length
// shows how much of the content is in view.
//
// Usage (the list box and the multi-line edit keep one as a child along their right edge):
//   ScrollBar bar;
//   bar.SetRange(line_count, visible_lines);
//   bar.on_scroll = [this](int top) { ScrollTo(top); };
//   owner.AddChild(bar, {owner.width() - ScrollBar::kWidth, 0, ScrollBar::kWidth, owner.height()});
// The arrows move by one line, a press on the track above or below the thumb by a page, the
// thumb follows the pointer while dragged, and the wheel moves by kWheelLines a notch. The bar
// never takes the focus. on_scroll runs whenever the position changes by the user's hand
// (SetPosition does not run it).
#include "ui/toolkit/control.h"

#include <functional>

namespace vh {

class ScrollBar : public Control {
 public:
  static constexpr int kWidth = 16;
  static constexpr int kMinThumb = 8;
  static constexpr int kWheelLines = 3;

  explicit ScrollBar(std::string name = {});

  // count lines of content, page of them in view; the position is kept in 0..max_position().
  void SetRange(int count, int page);
  int count() const { return count_; }
  int page() const { return page_; }
  int position() const { return position_; }
  int max_position() const { return count_ > page_ ? count_ - page_ : 0; }
  void SetPosition(int position);

  std::function<void(int position)> on_scroll;

  // Where the parts lie, in the bar's own coordinates.
  int ArrowHeight() const;
  Rect ThumbRect() const;  // empty when everything is in view

  void OnPaint(Painter& painter) override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void OnMouseWheel(const MouseEvent& e, int delta) override;

 private:
  enum class Part : uint8_t { kNone, kUpArrow, kDownArrow, kThumb };
  void ScrollBy(int lines);
  void UserMoves(int position);

  int count_ = 0;
  int page_ = 0;
  int position_ = 0;
  Part pressed_ = Part::kNone;
  int grab_offset_ = 0;  // from the thumb's top to the pointer while the thumb is dragged
};

}  // namespace vh
