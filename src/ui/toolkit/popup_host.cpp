#include "ui/toolkit/popup_host.h"

#include "gfx/pixel_format.h"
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

int ItemHeight(TextRenderer& text, const Font& font) {
  return std::max(text.Measure(font, "Ag").height, font.height) + 2 * PopupMenu::kItemPadding;
}

}  // namespace

void PopupHost::Open(PopupMenu& menu, Point screen) {
  Close();
  if (menu.on_popup) menu.on_popup();
  int width = PopupMenu::kMinWidth;
  int height = 0;
  const int item_height = ItemHeight(desktop_.text_renderer(), menu.font());
  for (const PopupMenuItem& item : menu.items()) {
    if (!item.visible) continue;
    width = std::max(width, desktop_.text_renderer().Measure(menu.font(), item.caption).width +
                                2 * PopupMenu::kTextMargin);
    height += item_height;
  }
  if (height == 0) return;
  if (hints_ != nullptr) hints_->Dismiss();
  width += 2 * kBorder;
  height += 2 * kBorder;
  // Keep the whole menu on the screen: move it left or up where it would stick out.
  const int x = std::max(0, std::min(screen.x, kScreenWidth - width));
  const int y = std::max(0, std::min(screen.y, kScreenHeight - height));
  popup_ = &menu;
  bounds_ = {x, y, width, height};
  highlight_ = -1;
  menu.set_open_on(&desktop_);
  desktop_.Invalidate();
}

void PopupHost::Close() {
  if (popup_ == nullptr) return;
  popup_->set_open_on(nullptr);
  popup_ = nullptr;
  highlight_ = -1;
  bounds_ = {};
  desktop_.Invalidate();
}

int PopupHost::ItemAt(Point screen) const {
  if (popup_ == nullptr || !bounds_.Contains(screen)) return -1;
  const int item_height = ItemHeight(desktop_.text_renderer(), popup_->font());
  int top = bounds_.y + kBorder;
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

void PopupHost::Choose(int index) {
  if (popup_ == nullptr || index < 0 || index >= static_cast<int>(popup_->items().size())) return;
  const PopupMenuItem& item = popup_->items()[static_cast<size_t>(index)];
  if (!item.visible || !item.enabled) return;
  // The handler may open another menu or destroy this one: it runs once the menu is closed.
  std::function<void()> handler = item.on_click;
  Close();
  if (handler) handler();
}

bool PopupHost::Takes(InputEvent::Type type) {
  using Type = InputEvent::Type;
  switch (type) {
    case Type::kMouseMove:
    case Type::kMouseDown:
    case Type::kMouseUp:
    case Type::kMouseLeave:
    case Type::kMouseWheel:
    case Type::kKeyDown:
    case Type::kKeyUp:
    case Type::kText:
    case Type::kComposition:
      return true;
    default:
      return false;
  }
}

void PopupHost::Handle(const InputEvent& event, Point pointer) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::kMouseMove: {
      const int at = ItemAt(pointer);
      if (at != highlight_) {
        highlight_ = at;
        desktop_.Invalidate();
      }
      break;
    }
    case Type::kMouseDown:
      if (!bounds_.Contains(pointer)) Close();
      break;
    case Type::kMouseUp: {
      const int at = ItemAt(pointer);
      if (at >= 0) Choose(at);
      break;
    }
    case Type::kKeyDown:
      Key(event.key);
      break;
    case Type::kMouseLeave:
      if (highlight_ != -1) desktop_.Invalidate();
      highlight_ = -1;
      break;
    default:
      break;
  }
}

// Up and Down move the highlight over the items that can be chosen, wrapping around; Enter
// chooses, Escape closes. Every other key is swallowed while the menu is open.
void PopupHost::Key(KeyCode key) {
  const auto& items = popup_->items();
  const int count = static_cast<int>(items.size());
  if (key == KeyCode::kEscape) {
    Close();
    return;
  }
  if (key == KeyCode::kEnter) {
    if (highlight_ >= 0) Choose(highlight_);
    return;
  }
  if (key != KeyCode::kUp && key != KeyCode::kDown) return;
  const int step = key == KeyCode::kDown ? 1 : -1;
  int at = highlight_ < 0 ? (step > 0 ? -1 : count) : highlight_;
  for (int tries = 0; tries < count; ++tries) {
    at = (at + step + count) % count;
    const PopupMenuItem& item = items[static_cast<size_t>(at)];
    if (item.visible && item.enabled) {
      highlight_ = at;
      desktop_.Invalidate();
      return;
    }
  }
}

void PopupHost::Paint(Painter& screen) const {
  if (popup_ == nullptr) return;
  Painter painter = screen.Clipped(bounds_);
  const Rect area{0, 0, bounds_.width, bounds_.height};
  painter.FillRect(area, kMenuColour);
  painter.DrawFrame(area, FrameStyle::kRaised);
  const Font& font = popup_->font();
  const int item_height = ItemHeight(desktop_.text_renderer(), font);
  int top = kBorder;
  const auto& items = popup_->items();
  for (size_t i = 0; i < items.size(); ++i) {
    const PopupMenuItem& item = items[i];
    if (!item.visible) continue;
    const bool lit = static_cast<int>(i) == highlight_;
    if (lit)
      painter.FillRect({kBorder, top, area.width - 2 * kBorder, item_height}, kHighlightColour);
    const uint16_t colour = !item.enabled ? kDisabledColour
                            : lit         ? kHighlightTextColour
                                          : kTextColour;
    const int text_height = painter.MeasureText(font, item.caption).height;
    painter.DrawText(kBorder + PopupMenu::kTextMargin, top + (item_height - text_height) / 2, font,
                     item.caption, colour);
    top += item_height;
  }
}

}  // namespace vh
