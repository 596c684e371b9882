#pragma once
#include "gfx/surface16.h"
#include "ui/toolkit/control_handlers.h"
#include "ui/toolkit/drag_object.h"
#include "ui/toolkit/events.h"
#include "ui/toolkit/geometry.h"
#include "ui/toolkit/text_renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vh {

class Desktop;
class Form;
class Painter;
class PopupMenu;

// How a control starts a drag: by code (Desktop::BeginDrag from a handler), or by itself when
// the pointer moves more than kDragThreshold pixels with the left button held after a press
// on it (the drag object then comes from OnStartDrag). A press and release without moving
// that far stays a click.
enum class DragMode : uint8_t { kManual, kAutomatic };
inline constexpr int kDragThreshold = 5;

// A node of the retained widget tree. Children are kept back to front: the last child is on
// top, is painted last and is hit first. Bounds are relative to the parent (a form's bounds
// are screen coordinates). The tree does not own its nodes: a control belongs to whoever
// made it (usually as a member of its panel), detaches itself from its parent and from the
// desktop's focus, hover and capture when destroyed, and orphans its children.
class Control {
 public:
  explicit Control(std::string name = {});
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // --- Tree -----------------------------------------------------------------------------
  Control* parent() const { return parent_; }
  const std::vector<Control*>& children() const { return children_; }
  // Puts child on top of its new siblings, taking it from a former parent first.
  void AddChild(Control& child);
  // Same, with new bounds.
  void AddChild(Control& child, const Rect& bounds);
  void RemoveChild(Control& child);
  // Moves this control to the top (or bottom) of its siblings. A form moves among the forms
  // of its layer instead.
  virtual void BringToFront();
  virtual void SendToBack();
  // True when c is this control or lies anywhere below it.
  bool Contains(const Control* c) const;
  Control& Root();
  const Control& Root() const;
  // The form at the root of the tree, or null when the tree hangs under no form.
  Form* GetForm();
  Desktop* GetDesktop() const;

  // --- Geometry -------------------------------------------------------------------------
  const Rect& bounds() const { return bounds_; }
  void SetBounds(const Rect& bounds);
  void SetPosition(int x, int y) { SetBounds({x, y, bounds_.width, bounds_.height}); }
  void SetSize(int width, int height) { SetBounds({bounds_.x, bounds_.y, width, height}); }
  int left() const { return bounds_.x; }
  int top() const { return bounds_.y; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  // The control's own area: (0, 0, width, height).
  Rect LocalRect() const { return {0, 0, bounds_.width, bounds_.height}; }
  Point ScreenOrigin() const;
  Rect ScreenRect() const;
  // The deepest visible, enabled control under p (p in the parent's coordinates; for a form,
  // screen coordinates); null when p is outside this control or it is hidden or disabled.
  Control* HitTest(Point p);

  // --- State ----------------------------------------------------------------------------
  bool visible() const { return visible_; }
  // Fires OnShow or OnHide on this control when the flag changes.
  void SetVisible(bool visible);
  // Visible itself, every ancestor visible, and the root a shown form of a desktop.
  bool IsShowing() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabledInTree() const;
  bool focusable() const { return focusable_; }
  void set_focusable(bool focusable) { focusable_ = focusable; }
  // Whether the platform's text input (input method) should be on while this has the focus.
  bool wants_text_input() const { return wants_text_input_; }
  void set_wants_text_input(bool on) { wants_text_input_ = on; }
  bool HasFocus() const;
  // Gives this control the keyboard focus and makes its form the active form. A control of a
  // hidden form is remembered as the form's focused control and gets the focus when the form
  // is shown. False when the control cannot take the focus now.
  bool SetFocus();

  DragMode drag_mode() const { return drag_mode_; }
  void set_drag_mode(DragMode mode) { drag_mode_ = mode; }

  // Background: an opaque control fills its area with its colour before OnPaint.
  uint16_t color() const { return color_; }
  void SetColor(uint16_t color);
  bool transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  const Font& font() const { return font_; }
  void SetFont(const Font& font);
  // A picture painted at the control's top-left corner, over its colour, before OnPaint: the
  // background of a form or panel, painted again whenever the screen is (also when the window
  // asks for its background). Not owned; an empty view removes it.
  void SetBackground(ConstSurface16 picture);
  const ConstSurface16& background() const { return background_; }

  // The popup menu a right press and release on this control opens (not owned), or null.
  PopupMenu* popup_menu() const { return popup_menu_; }
  void set_popup_menu(PopupMenu* menu) { popup_menu_ = menu; }

  // Free data of the panels: the hint text (shown on hover by the hint layer, and used by
  // panels as the name of what a slot holds) and an integer tag. A control whose hint is only
  // data switches the pop-up off with set_show_hint(false).
  const std::string& hint() const { return hint_; }
  void set_hint(std::string hint);
  bool show_hint() const { return show_hint_; }
  void set_show_hint(bool show);
  int tag() const { return tag_; }
  void set_tag(int tag) { tag_ = tag; }

  // The desktop's input round (Desktop::input_round), 0 off a desktop.
  uint32_t InputRound() const;

  // Asks for the screen to be composed again. Does nothing while the control is not showing.
  void Invalidate();

  // Paints the colour (when opaque), the background picture, OnPaint, then the visible children,
  // each clipped to its bounds. parent is the painter of the parent's area (for a form: of the
  // whole screen).
  void PaintTree(const Painter& parent);

  ControlHandlers handlers;

  // --- Events ---------------------------------------------------------------------------
  // Each runs the control's own handling, then the matching entry of `handlers`.
  virtual void OnPaint(Painter& painter);
  virtual void OnMouseDown(const MouseEvent& e);
  virtual void OnMouseUp(const MouseEvent& e);
  virtual void OnMouseMove(const MouseEvent& e);
  virtual void OnMouseWheel(const MouseEvent& e, int delta);
  // Left press and release on this control, the pointer still over it at the release. Fires
  // before OnMouseUp of that release.
  virtual void OnClick();
  // The second press of a double-click on this control. Fires before OnMouseDown of that
  // press; its release makes no click.
  virtual void OnDoubleClick();
  // Right press and release on this control; the popup menu layer opens menus from here.
  virtual void OnContextMenu(const MouseEvent& e);
  virtual void OnMouseEnter();
  virtual void OnMouseLeave();
  virtual void OnKeyDown(KeyEvent& e);
  virtual void OnKeyUp(KeyEvent& e);
  virtual void OnKeyPress(KeyPressEvent& e);
  // Committed text of the input method (code page 949), single-byte characters that a key
  // press handler swallowed removed.
  virtual void OnText(const std::string& cp949);
  // The input method's open composition; "" when it closes.
  virtual void OnComposition(const std::string& cp949);
  virtual void OnFocus();
  virtual void OnBlur();
  virtual void OnShow();
  virtual void OnHide();
  // Automatic drag: the object to drag, or null for no drag.
  virtual DragObject* OnStartDrag();
  // Whether a drop of the object here would be taken. Asked on entering, on every move and
  // (answer ignored) on leaving.
  virtual bool OnDragOver(DragObject& object, const MouseEvent& e, DragState state);
  virtual void OnDragDrop(DragObject& object, const MouseEvent& e);
  // On the source when its drag ends: target is where it was dropped, null when refused or
  // cancelled.
  virtual void OnEndDrag(DragObject& object, Control* target);

 protected:
  // Sets the flag without events (a form starts hidden).
  void InitVisible(bool visible) { visible_ = visible; }
  // After the visible flag changed and OnShow/OnHide ran.
  virtual void VisibleChanged() {}
  // For the root of a tree: whether it is a shown form of a desktop.
  virtual bool RootShowing() const { return false; }
  virtual Desktop* OwnDesktop() const { return nullptr; }
  virtual Form* AsForm() { return nullptr; }

 private:
  void Detach(Control& child);

  std::string name_;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  bool focusable_ = false;
  bool wants_text_input_ = false;
  bool transparent_ = true;
  DragMode drag_mode_ = DragMode::kManual;
  uint16_t color_ = 0;
  Font font_;
  ConstSurface16 background_;
  PopupMenu* popup_menu_ = nullptr;
  std::string hint_;
  bool show_hint_ = true;
  int tag_ = 0;
};

}  // namespace vh
