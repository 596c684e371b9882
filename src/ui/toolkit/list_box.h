#pragma once
// A list of lines of code page 949 text, each with a 32-bit value, at most one selected.
//
// Usage:
//   ListBox LBChat{"LBChat"};
//   LBChat.SetItemHeight(13);
//   LBChat.draw_item = [](Painter& p, int i, const Rect& r, bool selected) { ... };  // optional
//   LBChat.handlers.focus = [this] { EdFocus.SetFocus(); };  // when the list would take the focus
//   form.AddChild(LBChat, {152, 12, 339, 81});
//   LBChat.AddItem(text, fore | back << 16);
//   LBChat.ScrollToLast();
// Every row is item_height() pixels high, the first one at the top_index(). A click selects the
// row under the pointer (dragging with the button held follows it); Up, Down, Home, End,
// PageUp and PageDown move the selection, bringing it into view; the wheel scrolls. When there
// are more rows than fit, a ScrollBar along the right edge shows and moves the view. Without
// draw_item a row is its text in text_color() on the list's colour, the selected row white on
// dark blue; with draw_item the panel paints each visible row itself, clipped to the list's
// text area. on_change runs when the user changes the selection. Double-clicks and keys reach
// `handlers` as on every control (the key handler first; setting handled keeps the key from
// the list).
#include "gfx/pixel_format.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/scroll_bar.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vh {

class Painter;

class ListBox : public Control {
 public:
  struct Item {
    std::string text;
    uint32_t value = 0;
  };
  using DrawItem =
      std::function<void(Painter& painter, int index, const Rect& rect, bool selected)>;

  static constexpr int kTextMargin = 2;
  static constexpr uint16_t kSelectedColour = RGB555(0, 0, 16);
  static constexpr uint16_t kSelectedTextColour = RGB555(31, 31, 31);

  explicit ListBox(std::string name = {});

  // --- Items ----------------------------------------------------------------------------
  // The index of the new last item.
  int AddItem(std::string text, uint32_t value = 0);
  // Puts the item before the one at index (clamped to 0..count()); the selection stays on its
  // item. The index of the new item.
  int InsertItem(int index, std::string text, uint32_t value = 0);
  // Out-of-range indices are ignored; the selection follows its item or is dropped with it.
  void DeleteItem(int index);
  void Clear();
  int count() const { return static_cast<int>(items_.size()); }
  const std::vector<Item>& items() const { return items_; }
  // Empty text and 0 for an index out of range.
  const std::string& ItemText(int index) const;
  uint32_t ItemValue(int index) const;

  // --- Selection and view ---------------------------------------------------------------
  // -1: nothing selected.
  int item_index() const { return item_index_; }
  // Selects the item (-1 or out of range: nothing) and scrolls it into view.
  void SetItemIndex(int index);
  int top_index() const { return top_index_; }
  void SetTopIndex(int index);
  // Selects the last item, which scrolls it into view, then selects nothing.
  void ScrollToLast();
  int item_height() const { return item_height_; }
  void SetItemHeight(int pixels);
  // Whole rows that fit in the list's height.
  int VisibleRows() const;
  // The item on the row at y (list coordinates), -1 below the last.
  int ItemAt(int y) const;
  // The row of an item in list coordinates (it may lie outside the list).
  Rect ItemRect(int index) const;
  // The width rows are drawn in: the list's, less the scroll bar when it shows.
  int ContentWidth() const;
  const ScrollBar& scroll_bar() const { return bar_; }

  uint16_t text_color() const { return text_color_; }
  void SetTextColor(uint16_t color);

  DrawItem draw_item;
  std::function<void()> on_change;

  void OnPaint(Painter& painter) override;
  void OnMouseDown(const MouseEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnMouseUp(const MouseEvent& e) override;
  void OnMouseWheel(const MouseEvent& e, int delta) override;
  void OnKeyDown(KeyEvent& e) override;

 private:
  void UserSelects(int index);
  void MakeVisible(int index);
  void Layout();

  std::vector<Item> items_;
  ScrollBar bar_;
  int item_index_ = -1;
  int top_index_ = 0;
  int item_height_ = 13;
  uint16_t text_color_ = RGB555(0, 0, 0);
  bool selecting_ = false;  // the left button is held after a press on a row
};

}  // namespace vh
