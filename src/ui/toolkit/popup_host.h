#pragma once
#include "platform/input_event.h"
#include "ui/toolkit/geometry.h"

#include <cstdint>

namespace vh {

class Desktop;
class HintLayer;
class Painter;
class PopupMenu;

// The open popup menu of a desktop, drawn above every form.
//
// While it is open it takes all input: the pointer highlights the item under it, a click on an
// item or Enter chooses it (the menu closes, then the item's handler runs), Up and Down move
// the highlight, Escape or a press outside closes it and that press goes nowhere else.
class PopupHost {
 public:
  explicit PopupHost(Desktop& desktop) : desktop_(desktop) {}

  // Told of the hint pop-up once there is one (null: none).
  void set_hints(HintLayer* hints) { hints_ = hints; }

  // Opens the menu with its top-left corner at the screen point, moved as needed to fit on the
  // screen; a menu already open closes first. A menu with no visible item stays closed.
  void Open(PopupMenu& menu, Point screen);
  void Close();
  PopupMenu* open() const { return popup_; }
  // The highlighted item, -1 when none.
  int highlight() const { return highlight_; }
  // Where the open menu lies on the screen.
  const Rect& bounds() const { return bounds_; }

  // Whether an open menu takes events of this type (every key and pointer event).
  static bool Takes(InputEvent::Type type);
  // An event the open menu takes, with the pointer where it now is.
  void Handle(const InputEvent& event, Point pointer);

  void Paint(Painter& screen) const;

 private:
  void Key(KeyCode key);
  int ItemAt(Point screen) const;
  void Choose(int index);

  Desktop& desktop_;
  HintLayer* hints_ = nullptr;
  PopupMenu* popup_ = nullptr;
  Rect bounds_;
  int highlight_ = -1;
};

}  // namespace vh
