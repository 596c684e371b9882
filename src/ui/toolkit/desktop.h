#pragma once
#include "data/surface16.h"
#include "platform/display.h"
#include "platform/input_event.h"
#include "ui/toolkit/drag_object.h"
#include "ui/toolkit/events.h"
#include "ui/toolkit/geometry.h"
#include "ui/toolkit/text_renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vh {

class Painter;

class Control;
class Form;
class HintLayer;
class PopupMenu;
class TimerQueue;

// The screen: owns the list of forms and routes input to them.
//
// Keys go to the active form: first to the form itself when it previews keys (a handler that
// sets KeyEvent::handled keeps the key from the focused control), then to the form's focused
// control (or to the form when nothing in it has the focus). That control is chosen before the
// preview runs, so a preview handler that moves the focus does not redirect the key at hand.
// Enter, Escape, Tab and Backspace downs that no handler took also arrive as key presses;
// typed text arrives as one key press per single-byte character, then as OnText. The
// single-byte text that comes right after a key down that a handler took is dropped.
//
// The pointer: a press captures the pointer for the control under it until every button is
// released: moves and the release go to that control even when the pointer has left it. A
// left release over the pressed control is a click (before its mouse-up); the second press
// of a double-click on the same control is a double-click and makes no click. Enter and
// leave follow the control under the pointer, capture or not. A drag, once begun, replaces
// the capture: the control under the pointer is asked whether it accepts the drag object,
// the left release drops it there (or nowhere), Escape cancels it. While a drag runs the
// pointer shape says whether the control under it would take the drop.
//
// Popup menus: a right press and release over a control that names a popup menu opens it at
// the pointer, above every form. While it is open it takes all input: the pointer highlights
// the item under it, a click on an item or Enter chooses it (the menu closes, then the item's
// handler runs), Escape or a press outside closes it and that press goes nowhere else.
//
// Hints: once EnableHints has given it the main loop's timers, a control's hint pops up when
// the pointer rests over it (see HintLayer), drawn above every form.
//
// Drawing: any Invalidate marks the whole screen dirty; Compose paints the game view picture
// (when one is set), then the shown forms back to front, ordinary forms first and
// always-on-top forms above them, each clipped to its bounds, into the 640 x 480 frame.
class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // --- Forms ----------------------------------------------------------------------------
  // Back to front, in one list for both layers.
  const std::vector<Form*>& forms() const { return forms_; }
  Form* active_form() const { return active_form_; }
  // Makes a shown form the one that gets the keys; null is allowed (nothing gets keys).
  void Activate(Form* form);
  // The topmost shown form containing the screen point, or null.
  Form* FormAt(Point screen) const;
  // The control the pointer would reach at the screen point, or null.
  Control* ControlAt(Point screen) const;

  // --- Modal form -----------------------------------------------------------------------
  // While the modal form is showing it alone gets the keys and the pointer: it stays the
  // active form (activating another is refused), the pointer reaches nothing outside it, and
  // it is drawn above every other form. An open popup menu and a drag end when it is set.
  // Null ends the modal state: the form that was active before, or the last one that asked
  // to be meanwhile, becomes the active form.
  void SetModal(Form* form);
  Form* modal() const { return modal_; }

  // --- Focus and pointer state ----------------------------------------------------------
  Control* focused() const { return focus_; }
  bool SetFocus(Control& control);
  // Whether the focused control takes text from the input method.
  bool TextInputWanted() const;
  Control* hovered() const { return hover_; }
  Control* captured() const { return capture_; }
  Point pointer() const { return pointer_; }

  // --- Drag and drop --------------------------------------------------------------------
  // Begins dragging object from source; the left button's release drops it. The press that
  // started it makes no click.
  void BeginDrag(Control& source, DragObject& object);
  void CancelDrag();
  bool dragging() const { return drag_ != nullptr; }
  DragObject* drag_object() const { return drag_; }
  Control* drag_target() const { return drag_target_; }
  // Whether the control under the pointer would take the drop now.
  bool drag_accepted() const { return drag_accepted_; }
  // What the platform should show as the pointer: the arrow, or during a drag whether the
  // drop would be taken.
  PointerShape pointer_shape() const;

  // --- Popup menus ----------------------------------------------------------------------
  // Opens the menu with its top-left corner at the screen point, moved as needed to fit on
  // the screen; a menu already open closes first. A menu with no visible item stays closed.
  void Popup(PopupMenu& menu, Point screen);
  void ClosePopup();
  PopupMenu* open_popup() const { return popup_; }
  // The highlighted item of the open menu, -1 when none.
  int popup_highlight() const { return popup_highlight_; }
  // Where the open menu lies on the screen.
  const Rect& popup_bounds() const { return popup_bounds_; }

  // --- Hints ----------------------------------------------------------------------------
  // Hints pop up from now on, timed by a timer of the queue. Should the queue go first, no
  // hint appears any more.
  void EnableHints(TimerQueue& timers);
  // Null until EnableHints.
  const HintLayer* hint_layer() const { return hints_.get(); }

  // --- Input ----------------------------------------------------------------------------
  // Key, text and pointer events; other kinds are the main loop's and are ignored here.
  void Dispatch(const InputEvent& event);
  // The main loop begins a round each time it takes the events that have arrived: events of
  // one round arrived together (an input method's commit and the key that made it).
  void BeginInputRound() { ++input_round_; }
  uint32_t input_round() const { return input_round_; }

  // --- Drawing --------------------------------------------------------------------------
  void SetTextRenderer(TextRenderer* renderer);
  TextRenderer& text_renderer() const { return *text_; }
  // The picture painted under the forms with its top-left corner at `at`; the caller keeps
  // the pixels alive and calls InvalidateGameView when they changed. A view with no pixels
  // removes the picture (black shows).
  void SetGameView(ConstSurface16 view, Point at = {0, 0});
  void InvalidateGameView() { Invalidate(); }
  void Invalidate() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  // Paints the whole screen into the frame and clears the dirty flag.
  void Compose();
  // kScreenWidth * kScreenHeight pixels, what Display::Present takes.
  const uint16_t* frame() const { return frame_.data(); }
  Surface16 frame_view() { return {frame_.data(), kScreenWidth, kScreenHeight, kScreenWidth}; }

  // --- Bookkeeping called by controls and forms -----------------------------------------
  void AddForm(Form& form);
  void RemoveForm(Form& form);
  // Moves a form to the front or back of the form list.
  void RaiseForm(Form& form, bool to_front);
  // A control (with everything below it) leaves the tree or is destroyed: every reference
  // to it is dropped without events.
  void ForgetSubtree(const Control& control);
  // Visibility, enabled state or the tree changed: re-checks the active form, the focus and
  // the control under the pointer, firing blur/focus and leave/enter as they change.
  void TreeChanged();
  // A popup menu is being destroyed: it closes if it is open.
  void ForgetPopup(const PopupMenu& menu);
  // The control's hint or its hint switch changed.
  void HintChanged(const Control& control);

 private:
  // Routing of keys, text and the input method's composition (desktop_routing.cpp).
  void KeyDown(const InputEvent& event);
  void KeyUp(const InputEvent& event);
  void Text(const InputEvent& event, bool key_was_taken);
  void Composition(const InputEvent& event);
  Control* KeyTarget() const;
  void RouteKey(KeyEvent& event, bool down);
  // The control the character was typed to, or null when a handler swallowed it.
  Control* RouteKeyPress(char ch, uint8_t shift);
  void RouteText(const std::string& cp949);
  void RouteComposition(const std::string& cp949);

  // The pointer and drag and drop (desktop_pointer.cpp).
  void MouseDown(const InputEvent& event);
  void MouseUp(const InputEvent& event);
  void MouseMove(const InputEvent& event);
  void MouseWheel(const InputEvent& event);
  void MouseLeave();
  // Pointer position and the control under it, from any pointer event.
  void TrackPointer(const InputEvent& event);
  void MaybeStartAutomaticDrag();
  void OpenPopupOf(Control& target);
  MouseEvent MakeMouseEvent(const Control& target, const InputEvent& event) const;
  MouseEvent PointerEvent(const Control& target) const;
  void DragMove();
  void FinishDrag();

  // An open popup menu takes the input first (desktop_popup.cpp); true when it took it.
  bool PopupTakes(const InputEvent& event);
  void PopupKey(KeyCode key);
  int PopupItemAt(Point screen) const;
  void ChoosePopupItem(int index);
  void PaintPopup(Painter& screen) const;

  void UpdateFocus();
  void UpdateHover();
  Form* TopmostShowingForm() const;
  bool ModalShowing() const;

  std::vector<Form*> forms_;
  Form* active_form_ = nullptr;
  Form* modal_ = nullptr;
  Form* after_modal_ = nullptr;  // gets the keys once the modal form is done
  Control* focus_ = nullptr;
  Control* hover_ = nullptr;
  Control* capture_ = nullptr;
  Control* pressed_ = nullptr;        // left press that may become a click
  Control* right_pressed_ = nullptr;  // right press that may become a context menu
  Control* last_left_press_ = nullptr;
  Control* auto_drag_source_ = nullptr;
  // The control an event is being delivered to; cleared when a handler destroys it, so the
  // rest of that event's delivery stops.
  Control* dispatch_target_ = nullptr;
  Point auto_drag_start_;
  uint8_t buttons_held_ = 0;  // bit per MouseButton
  Point pointer_;
  bool pointer_inside_ = false;
  DragObject* drag_ = nullptr;
  Control* drag_source_ = nullptr;
  Control* drag_target_ = nullptr;
  bool drag_accepted_ = false;
  bool in_tree_changed_ = false;
  bool tree_changed_again_ = false;
  bool refresh_pending_ = false;
  bool key_down_taken_ = false;
  uint32_t input_round_ = 0;  // the last event was a key down that a handler took  // something was
                              // forgotten; re-check before the next event

  PopupMenu* popup_ = nullptr;
  Rect popup_bounds_;
  int popup_highlight_ = -1;

  std::unique_ptr<HintLayer> hints_;

  TextRenderer* text_;
  ConstSurface16 game_view_;
  Point game_view_at_;
  bool dirty_ = true;
  std::vector<uint16_t> frame_;
};

}  // namespace vh
