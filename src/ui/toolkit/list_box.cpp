#include "ui/toolkit/list_box.h"

#include "gfx/pixel_format.h"
#include "platform/input_event.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {

namespace {

// ItemText returns a reference, so the text for a bad index must outlive the call.
const std::string kNoText;

}  // namespace

ListBox::ListBox(std::string name) : Control(std::move(name)) {
  set_focusable(true);
  SetTransparent(false);
  SetColor(RGB555(31, 31, 31));
  bar_.set_name(this->name() + ".ScrollBar");
  bar_.SetVisible(false);
  bar_.on_scroll = [this](int top) { SetTopIndex(top); };
  AddChild(bar_);
}

// --- Items --------------------------------------------------------------------------------

int ListBox::AddItem(std::string text, uint32_t value) {
  items_.push_back({std::move(text), value});
  Layout();
  Invalidate();
  return count() - 1;
}

int ListBox::InsertItem(int index, std::string text, uint32_t value) {
  index = std::clamp(index, 0, count());
  items_.insert(items_.begin() + index, {std::move(text), value});
  // Inserting at the selected row pushes that row down: with row 3 selected, an insert at 3 makes
  // the selection 4.
  if (item_index_ >= index) ++item_index_;
  Layout();
  Invalidate();
  return index;
}

void ListBox::DeleteItem(int index) {
  if (index < 0 || index >= count()) return;
  items_.erase(items_.begin() + index);
  if (item_index_ == index) {
    // The selection is dropped rather than passed to the row that moves up into its place;
    // on_change does not run.
    item_index_ = -1;
  } else if (item_index_ > index) {
    --item_index_;
  }
  Layout();
  Invalidate();
}

void ListBox::Clear() {
  items_.clear();
  item_index_ = -1;
  top_index_ = 0;
  Layout();
  Invalidate();
}

const std::string& ListBox::ItemText(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].text : kNoText;
}

uint32_t ListBox::ItemValue(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].value : 0;
}

// --- Selection and view -------------------------------------------------------------------

void ListBox::SetItemIndex(int index) {
  if (index < -1 || index >= count()) index = -1;
  if (index != item_index_) {
    item_index_ = index;
    Invalidate();
  }
  // Runs even when the index is unchanged, so selecting the same item again brings it back into
  // view.
  if (index >= 0) MakeVisible(index);
}

// The path for mouse and keys: on_change runs only when the index really differs, while
// SetItemIndex called by the program stays silent.
void ListBox::UserSelects(int index) {
  const int before = item_index_;
  SetItemIndex(index);
  if (item_index_ != before && on_change) on_change();
}

void ListBox::SetTopIndex(int index) {
  // The last page stays full: 20 items with 6 visible rows allow a top index of at most 14. When
  // all items fit, the only top is 0.
  const int top = std::clamp(index, 0, std::max(count() - VisibleRows(), 0));
  if (top == top_index_) return;
  top_index_ = top;
  bar_.SetPosition(top);
  Invalidate();
}

void ListBox::MakeVisible(int index) {
  const int rows = std::max(VisibleRows(), 1);
  if (index < top_index_) {
    SetTopIndex(index);
  } else if (index >= top_index_ + rows) {
    // Scrolls just far enough to make the row the last whole one: index 8 with 6 rows gives top 3,
    // showing rows 3 to 8.
    SetTopIndex(index - rows + 1);
  }
}

void ListBox::ScrollToLast() {
  if (items_.empty()) return;
  SetItemIndex(count() - 1);
  // Selecting -1 does not scroll, so the view stays at the end.
  SetItemIndex(-1);
}

void ListBox::SetItemHeight(int pixels) {
  // Row counts and hit tests divide by this height, so it must not reach 0.
  item_height_ = std::max(pixels, 1);
  Layout();
  Invalidate();
}

int ListBox::VisibleRows() const {
  return height() / item_height_;
}

int ListBox::ItemAt(int y) const {
  if (y < 0) return -1;
  const int index = top_index_ + y / item_height_;
  return index < count() ? index : -1;
}

Rect ListBox::ItemRect(int index) const {
  return {0, (index - top_index_) * item_height_, ContentWidth(), item_height_};
}

int ListBox::ContentWidth() const {
  return bar_.visible() ? std::max(width() - ScrollBar::kWidth, 0) : width();
}

void ListBox::SetTextColor(uint16_t color) {
  text_color_ = color;
  Invalidate();
}

// The scroll bar shows while there are more rows than fit.
void ListBox::Layout() {
  const bool needed = count() > VisibleRows();
  bar_.SetBounds({width() - ScrollBar::kWidth, 0, ScrollBar::kWidth, height()});
  bar_.SetRange(count(), std::max(VisibleRows(), 1));
  bar_.SetVisible(needed);
  // The item count or row height may have changed, so the old top is clamped again. SetTopIndex
  // returns early when the top stays the same, hence the position is also set on the next line,
  // after the new range.
  SetTopIndex(top_index_);
  bar_.SetPosition(top_index_);
}

// --- Painting -----------------------------------------------------------------------------

void ListBox::OnPaint(Painter& painter) {
  Painter content = painter.Clipped({0, 0, ContentWidth(), height()});
  // Every row with a part in view.
  const int last = std::min(count(), top_index_ + (height() + item_height_ - 1) / item_height_);
  // The row count is rounded up for a row cut off at the bottom: a height of 81 with 13-pixel rows
  // draws 7 rows, although VisibleRows gives 6.
  for (int i = top_index_; i < last; ++i) {
    const Rect row = ItemRect(i);
    const bool selected = i == item_index_;
    // The callback replaces the default drawing completely, including the selection's background.
    if (draw_item) {
      draw_item(content, i, row, selected);
      continue;
    }
    if (selected) content.FillRect(row, kSelectedColour);
    const std::string& text = items_[static_cast<size_t>(i)].text;
    const int text_height = content.MeasureText(font(), text).height;
    content.DrawText(kTextMargin, row.y + (row.height - text_height) / 2, font(), text,
                     selected ? kSelectedTextColour : text_color_);
  }
  Control::OnPaint(painter);
}

// --- Input --------------------------------------------------------------------------------

void ListBox::OnMouseDown(const MouseEvent& e) {
  Control::OnMouseDown(e);
  if (e.button != MouseButton::kLeft || e.x >= ContentWidth()) return;
  const int index = ItemAt(e.y);
  if (index < 0) return;
  // Set only by a press on a row, so a drag that began on empty space or on the scroll bar's strip
  // selects nothing.
  selecting_ = true;
  UserSelects(index);
}

void ListBox::OnMouseMove(const MouseEvent& e) {
  Control::OnMouseMove(e);
  if (!selecting_ || items_.empty()) return;
  // Dragging past the top or bottom edge scrolls one row at a time.
  const int rows = std::max(VisibleRows(), 1);
  // The offset is capped at one row past the view, however far the pointer has gone: with 6 rows
  // and top 0, y 200 at 13 pixels a row gives 15, capped to index 6, and making that visible moves
  // the top to 1.
  int index = e.y < 0 ? top_index_ - 1 : top_index_ + std::min(e.y / item_height_, rows);
  UserSelects(std::clamp(index, 0, count() - 1));
}

void ListBox::OnMouseUp(const MouseEvent& e) {
  Control::OnMouseUp(e);
  if (e.button == MouseButton::kLeft) selecting_ = false;
}

void ListBox::OnMouseWheel(const MouseEvent& e, int delta) {
  Control::OnMouseWheel(e, delta);
  // A positive delta moves the view towards the first item.
  SetTopIndex(top_index_ - delta * ScrollBar::kWheelLines);
}

void ListBox::OnKeyDown(KeyEvent& e) {
  Control::OnKeyDown(e);
  if (e.handled || items_.empty()) return;
  const int page = std::max(VisibleRows() - 1, 1);
  const int last = count() - 1;
  int index = item_index_;
  switch (e.key) {
    case KeyCode::kUp:
      index = index < 0 ? 0 : index - 1;
      break;
    case KeyCode::kDown:
      index = index + 1;
      break;
    case KeyCode::kHome:
      index = 0;
      break;
    case KeyCode::kEnd:
      index = last;
      break;
    case KeyCode::kPageUp:
      index = index < 0 ? 0 : index - page;
      break;
    case KeyCode::kPageDown:
      index = index < 0 ? page : index + page;
      break;
    default:
      return;
  }
  UserSelects(std::clamp(index, 0, last));
  e.handled = true;
}

}  // namespace vh
