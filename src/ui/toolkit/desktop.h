#pragma once
#include "gfx/surface16.h"
#include "platform/display.h"
#include "platform/input_event.h"
#include "ui/toolkit/drag_object.h"
#include "ui/toolkit/events.h"
#include "ui/toolkit/focus_manager.h"
#include "ui/toolkit/geometry.h"
#include "ui/toolkit/pointer_router.h"
#include "ui/toolkit/popup_host.h"
#include "ui/toolkit/text_renderer.h"
#include "ui/toolkit/window_stack.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vh {

class Painter;

class Control;
class Form;
class HintLayer;
class PopupMenu;
class TimerQueue;

// The screen: its forms, the input routed to them, and the picture composed from them. It is
// made of four parts and keeps them in step after every change to the control tree:
//   WindowStack    the forms in z-order and the modal form (hit tests, drawing order);
//   FocusManager   the active form and the focused control, and the keys and text sent to them;
//   PointerRouter  the control under the pointer, capture, clicks, and drag and drop;
//   PopupHost      the open popup menu, which takes all input while it is open.
// Each part's header says how it routes; Escape during a drag cancels the drag.
//
// Hints: once EnableHints has given it the main loop's timers, a control's hint pops up when
// the pointer rests over it (see HintLayer), drawn above every form.
//
// Drawing: Invalidate marks the whole screen dirty, InvalidateArea a part of it (a control
// that changed, the game view); ComposeChanged paints, in the dirty parts only, the game view
// picture (when one is set), then the shown forms back to front, ordinary forms first and
// always-on-top forms above them, each clipped to its bounds, into the 640 x 480 frame. The
// frame keeps what was composed before everywhere else, so a game view that changes every
// tick does not repaint the panels beside it.
class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // --- Forms ----------------------------------------------------------------------------
  // Back to front, in one list for both layers.
  const std::vector<Form*>& forms() const { return windows_.forms(); }
  Form* active_form() const { return focus_.active_form(); }
  // Makes a shown form the one that gets the keys; null is allowed (nothing gets keys).
  void Activate(Form* form);
  // The topmost shown form containing the screen point, or null.
  Form* FormAt(Point screen) const { return windows_.FormAt(screen); }
  // The control the pointer would reach at the screen point, or null.
  Control* ControlAt(Point screen) const { return windows_.ControlAt(screen); }

  // --- Modal form -----------------------------------------------------------------------
  // While the modal form is showing it alone gets the keys and the pointer: it stays the
  // active form (activating another is refused), the pointer reaches nothing outside it, and
  // it is drawn above every other form. An open popup menu and a drag end when it is set.
  // Null ends the modal state: the form that was active before, or the last one that asked
  // to be meanwhile, becomes the active form.
  void SetModal(Form* form);
  Form* modal() const { return windows_.modal(); }

  // --- Focus and pointer state ----------------------------------------------------------
  Control* focused() const { return focus_.focused(); }
  bool SetFocus(Control& control);
  // Whether the focused control takes text from the input method.
  bool TextInputWanted() const { return focus_.TextInputWanted(); }
  Control* hovered() const { return pointer_.hovered(); }
  Control* captured() const { return pointer_.captured(); }
  Point pointer() const { return pointer_.pointer(); }

  // --- Drag and drop --------------------------------------------------------------------
  // Begins dragging object from source; the left button's release drops it. The press that
  // started it makes no click.
  void BeginDrag(Control& source, DragObject& object) { pointer_.BeginDrag(source, object); }
  void CancelDrag() { pointer_.CancelDrag(); }
  bool dragging() const { return pointer_.drag_object() != nullptr; }
  DragObject* drag_object() const { return pointer_.drag_object(); }
  Control* drag_target() const { return pointer_.drag_target(); }
  // Whether the control under the pointer would take the drop now.
  bool drag_accepted() const { return pointer_.drag_accepted(); }
  // What the platform should show as the pointer: the arrow, or during a drag whether the
  // drop would be taken.
  PointerShape pointer_shape() const { return pointer_.pointer_shape(); }

  // --- Popup menus ----------------------------------------------------------------------
  // Opens the menu with its top-left corner at the screen point, moved as needed to fit on
  // the screen; a menu already open closes first. A menu with no visible item stays closed.
  void Popup(PopupMenu& menu, Point screen) { popups_.Open(menu, screen); }
  void ClosePopup() { popups_.Close(); }
  PopupMenu* open_popup() const { return popups_.open(); }
  // The highlighted item of the open menu, -1 when none.
  int popup_highlight() const { return popups_.highlight(); }
  // Where the open menu lies on the screen.
  const Rect& popup_bounds() const { return popups_.bounds(); }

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
  // The parts of the view that an opaque form covers edge to edge are not composed again.
  void InvalidateGameView();
  void Invalidate() { InvalidateArea({0, 0, kScreenWidth, kScreenHeight}); }
  // Marks the part r of the screen (screen pixels) to be composed again.
  void InvalidateArea(const Rect& r);
  bool dirty() const { return dirty_count_ != 0; }
  // The parts ComposeChanged will paint (they may overlap); outside them the frame stays as it is.
  std::span<const Rect> dirty_areas() const { return {dirty_areas_.data(), dirty_count_}; }
  // Paints the dirty parts of the screen into the frame; nothing is dirty afterwards.
  void ComposeChanged();
  // Paints the whole screen into the frame; nothing is dirty afterwards.
  void Compose() {
    Invalidate();
    ComposeChanged();
  }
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
  WindowStack windows_;
  FocusManager focus_;
  PointerRouter pointer_;
  PopupHost popups_;
  bool in_tree_changed_ = false;
  bool tree_changed_again_ = false;
  // Something was forgotten; re-check before the next event.
  bool refresh_pending_ = false;
  uint32_t input_round_ = 0;

  // Gives the parts that dismiss or follow hints the pop-up (null: none).
  void SetHints(std::unique_ptr<HintLayer> hints);
  std::unique_ptr<HintLayer> hints_;

  TextRenderer* text_;
  ConstSurface16 game_view_;
  Point game_view_at_;
  Rect game_view_area_;
  // The parts to compose: a few kept apart (the game view and a panel's control), more
  // merged into the one they grow least.
  static constexpr size_t kDirtyAreas = 4;
  std::array<Rect, kDirtyAreas> dirty_areas_{Rect{0, 0, kScreenWidth, kScreenHeight}};
  size_t dirty_count_ = 1;
  std::vector<uint16_t> frame_;
};

}  // namespace vh
