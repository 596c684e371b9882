/*
 * Fills and searches a menu's item list, and tells the desktop showing the menu when it is
 * destroyed while open.
 */
#include "ui/toolkit/popup_menu.h"

#include "ui/toolkit/desktop.h"

namespace vh {

PopupMenu::PopupMenu(std::string name) : name_(std::move(name)) {}

PopupMenu::~PopupMenu() {
  if (open_on_ != nullptr) open_on_->ForgetPopup(*this);
}

PopupMenuItem& PopupMenu::Add(std::string name, std::string caption,
                              std::function<void()> on_click) {
  items_.push_back({std::move(name), std::move(caption), std::move(on_click)});
  // A later Add may reallocate items_, so this reference holds only until then.
  return items_.back();
}

PopupMenuItem* PopupMenu::Find(const std::string& name) {
  for (PopupMenuItem& item : items_) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace vh
