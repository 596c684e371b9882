// An open popup menu: placing it, the input it takes while open, and drawing it.
#include "data/pixel_format.h"
#include "platform/display.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/hint_layer.h"
#include "ui/toolkit/painter.h"
#include "ui/toolkit/popup_menu.h"

#include <algorithm>

namespace vh {

namespace {

constexpr int kBorder = 2;  // the raised frame and one pixel of the menu's colour
constexpr uint16_t kMenuColour = RGB555(24, 24, 24);
constexpr uint16_t kTextColour = RGB555(0, 0, 0);
constexpr uint16_t kDisabledColour = RGB555(16, 16, 16);
constexpr uint16_t kHighlightColour = RGB555(0, 0, 16);
constexpr uint16_t kHighlightTextColour = RGB555(31, 31, 31);

// One height for every row of a menu. Popup, PopupItemAt and PaintPopup all use it, which keeps
// size, hit test and drawing in step.
int ItemHeight(TextRenderer& text, const Font& font) {
  return std::max(text.Measure(font, "Ag").height, font.height) + 2 * PopupMenu::kItemPadding;
}

}  // namespace

void Desktop::Popup(PopupMenu& menu, Point screen) {
  ClosePopup();
  // Runs before anything is measured, so items it shows, hides or renames are counted in the size
  // below.
  if (menu.on_popup) menu.on_popup();
  int width = PopupMenu::kMinWidth;
  int height = 0;
  const int item_height = ItemHeight(*text_, menu.font());
  for (const PopupMenuItem& item : menu.items()) {
    if (!item.visible) continue;
    width = std::max(width,
                     text_->Measure(menu.font(), item.caption).width + 2 * PopupMenu::kTextMargin);
    height += item_height;
  }
  // No visible item means nothing opens, though a menu that was open before has already been
  // closed.
  if (height == 0) return;
  if (hints_ != nullptr) hints_->Dismiss();
  width += 2 * kBorder;
  height += 2 * kBorder;
  // Keep the whole menu on the screen: move it left or up where it would stick out.
  const int x = std::max(0, std::min(screen.x, kScreenWidth - width));
  // A menu 120 pixels high opened 30 pixels above the bottom edge moves up by 90. The outer max
  // wins when the menu is larger than the screen, keeping its top-left corner in view.
  const int y = std::max(0, std::min(screen.y, kScreenHeight - height));
  popup_ = &menu;
  popup_bounds_ = {x, y, width, height};
  popup_highlight_ = -1;
  menu.set_open_on(this);
  Invalidate();
}

void Desktop::ClosePopup() {
  if (popup_ == nullptr) return;
  popup_->set_open_on(nullptr);
  popup_ = nullptr;
  popup_highlight_ = -1;
  popup_bounds_ = {};
  Invalidate();
}

// Must be called while the menu still exists, because ClosePopup writes to it.
void Desktop::ForgetPopup(const PopupMenu& menu) {
  if (popup_ == &menu) ClosePopup();
}

// Returns an index into items(), not a row number: with the second of three items hidden, the
// second row gives 2. Frame rows, disabled items and points outside give -1.
int Desktop::PopupItemAt(Point screen) const {
  if (popup_ == nullptr || !popup_bounds_.Contains(screen)) return -1;
  const int item_height = ItemHeight(*text_, popup_->font());
  int top = popup_bounds_.y + kBorder;
  const auto& items = popup_->items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].visible) continue;
    if (screen.y >= top && screen.y < top + item_height) {
      return items[i].enabled ? static_cast<int>(i) : -1;
    }
    top += item_height;
  }
  return -1;
}

void Desktop::ChoosePopupItem(int index) {
  if (popup_ == nullptr || index < 0 || index >= static_cast<int>(popup_->items().size())) return;
  const PopupMenuItem& item = popup_->items()[static_cast<size_t>(index)];
  if (!item.visible || !item.enabled) return;
  // The handler may open another menu or destroy this one: it runs once the menu is closed.
  std::function<void()> handler = item.on_click;
  ClosePopup();
  // Called from the local copy, which stays valid even if the menu and its items are destroyed
  // meanwhile.
  if (handler) handler();
}

// Returns true when the menu has used up the event, and Dispatch then routes it no further.
// TrackPointer is bypassed, so the position is stored here and the hover state is not updated.
bool Desktop::PopupTakes(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::kMouseMove: {
      pointer_ = {event.x, event.y};
      pointer_inside_ = true;
      const int at = PopupItemAt(pointer_);
      if (at != popup_highlight_) {
        popup_highlight_ = at;
        Invalidate();
      }
      return true;
    }
    case Type::kMouseDown:
      pointer_ = {event.x, event.y};
      // A press outside only closes the menu; it does not reach the control below. Its bit is not
      // set in buttons_held_, so MouseUp later ignores the matching release.
      if (!popup_bounds_.Contains(pointer_)) ClosePopup();
      return true;
    case Type::kMouseUp: {
      pointer_ = {event.x, event.y};
      // A button pressed before the menu opened is let go here: nothing stays captured.
      buttons_held_ &= static_cast<uint8_t>(~(1u << static_cast<unsigned>(event.button)));
      if (buttons_held_ == 0) capture_ = nullptr;
      // Items are chosen on release, with whichever button. A release that hits no enabled item
      // leaves the menu open.
      const int at = PopupItemAt(pointer_);
      if (at >= 0) ChoosePopupItem(at);
      return true;
    }
    case Type::kKeyDown:
      PopupKey(event.key);
      return true;
    case Type::kMouseLeave:
      pointer_inside_ = false;
      if (popup_highlight_ != -1) Invalidate();
      popup_highlight_ = -1;
      return true;
    // Swallowed so that nothing is typed into, or scrolled in, the controls behind the menu.
    case Type::kKeyUp:
    case Type::kText:
    case Type::kComposition:
    case Type::kMouseWheel:
      return true;
    default:
      return false;
  }
}

// Up and Down move the highlight over the items that can be chosen, wrapping around; Enter
// chooses, Escape closes. Every other key is swallowed while the menu is open.
void Desktop::PopupKey(KeyCode key) {
  const auto& items = popup_->items();
  const int count = static_cast<int>(items.size());
  if (key == KeyCode::kEscape) {
    ClosePopup();
    return;
  }
  if (key == KeyCode::kEnter) {
    if (popup_highlight_ >= 0) ChoosePopupItem(popup_highlight_);
    return;
  }
  if (key != KeyCode::kUp && key != KeyCode::kDown) return;
  const int step = key == KeyCode::kDown ? 1 : -1;
  int at = popup_highlight_ < 0 ? (step > 0 ? -1 : count) : popup_highlight_;
  for (int tries = 0; tries < count; ++tries) {
    at = (at + step + count) % count;
    const PopupMenuItem& item = items[static_cast<size_t>(at)];
    if (item.visible && item.enabled) {
      popup_highlight_ = at;
      Invalidate();
      return;
    }
  }
}

void Desktop::PaintPopup(Painter& screen) const {
  if (popup_ == nullptr) return;
  // From here on coordinates are relative to the menu's top-left corner.
  Painter painter = screen.Clipped(popup_bounds_);
  const Rect area{0, 0, popup_bounds_.width, popup_bounds_.height};
  painter.FillRect(area, kMenuColour);
  painter.DrawFrame(area, FrameStyle::kRaised);
  const Font& font = popup_->font();
  const int item_height = ItemHeight(*text_, font);
  // Walks the rows just as PopupItemAt does, skipping hidden items; a change to the layout has to
  // be made in both.
  int top = kBorder;
  const auto& items = popup_->items();
  for (size_t i = 0; i < items.size(); ++i) {
    const PopupMenuItem& item = items[i];
    if (!item.visible) continue;
    const bool lit = static_cast<int>(i) == popup_highlight_;
    if (lit)
      painter.FillRect({kBorder, top, area.width - 2 * kBorder, item_height}, kHighlightColour);
    const uint16_t colour = !item.enabled ? kDisabledColour
                            : lit         ? kHighlightTextColour
                                          : kTextColour;
    const int text_height = painter.MeasureText(font, item.caption).height;
    // Centres the caption in its row: text 12 pixels high in a row of 18 starts 3 pixels down.
    painter.DrawText(kBorder + PopupMenu::kTextMargin, top + (item_height - text_height) / 2, font,
                     item.caption, colour);
    top += item_height;
  }
}

}  // namespace vh
