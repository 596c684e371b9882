#pragma once
// A popup menu: a list of items a control names as its menu.
//
// Usage:
//   PopupMenu menu{"PopupMenu1"};
//   menu.Add("PMUse", "Use", [this] { UseSelected(); });
//   menu.Add("PMDrop", "Drop", [this] { DropSelected(); });
//   slot.set_popup_menu(&menu);  // a right press and release over slot opens it
// The control's own right-button handling (mouse down, mouse up, context menu) runs before the
// menu opens, so a panel can note what the pointer is over first. The desktop draws the open
// menu above every form and routes all input to it (Desktop::Popup for the details); choosing
// an item closes the menu, then runs its handler. `on_popup` runs just before it opens (a panel
// may hide or disable items there). The menu must outlive the controls naming it; destroying an
// open menu closes it.
#include "ui/toolkit/text_renderer.h"

#include <functional>
#include <string>
#include <vector>

namespace vh {

class Desktop;

struct PopupMenuItem {
  std::string name;
  std::string caption;  // code page 949
  std::function<void()> on_click;
  bool enabled = true;  // a disabled item is drawn grey and cannot be chosen
  bool visible = true;  // a hidden item takes no room
};

class PopupMenu {
 public:
  // Room around an item's caption, in pixels.
  static constexpr int kItemPadding = 3;
  static constexpr int kTextMargin = 8;
  static constexpr int kMinWidth = 80;

  explicit PopupMenu(std::string name = {});
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  const std::string& name() const { return name_; }
  PopupMenuItem& Add(std::string name, std::string caption, std::function<void()> on_click);
  std::vector<PopupMenuItem>& items() { return items_; }
  const std::vector<PopupMenuItem>& items() const { return items_; }
  // The item with the name, or null.
  PopupMenuItem* Find(const std::string& name);

  const Font& font() const { return font_; }
  void set_font(const Font& font) { font_ = font; }

  std::function<void()> on_popup;

  // The desktop showing the menu, while it is open.
  void set_open_on(Desktop* desktop) { open_on_ = desktop; }

 private:
  std::string name_;
  std::vector<PopupMenuItem> items_;
  Font font_;
  Desktop* open_on_ = nullptr;
};

}  // namespace vh
