#include "ui/toolkit/control.h"

#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {

Control::Control(std::string name) : name_(std::move(name)) {}

Control::~Control() {
  Invalidate();
  if (Desktop* desktop = GetDesktop()) desktop->ForgetSubtree(*this);
  if (parent_ != nullptr) parent_->Detach(*this);
  for (Control* child : children_) child->parent_ = nullptr;
}

// --- Tree ---------------------------------------------------------------------------------

void Control::AddChild(Control& child) {
  if (&child == this || child.Contains(this)) return;  // no cycles
  if (child.parent_ != nullptr) child.parent_->RemoveChild(child);
  child.parent_ = this;
  children_.push_back(&child);
  child.Invalidate();
  if (Desktop* desktop = GetDesktop()) desktop->TreeChanged();
}

void Control::AddChild(Control& child, const Rect& bounds) {
  // Out of its old place before it takes the new bounds, so that the area it leaves is
  // composed again.
  if (child.parent_ != nullptr && &child != this && !child.Contains(this))
    child.parent_->RemoveChild(child);
  child.bounds_ = bounds;
  AddChild(child);
}

void Control::RemoveChild(Control& child) {
  if (child.parent_ != this) return;
  child.Invalidate();
  Desktop* desktop = GetDesktop();
  if (desktop != nullptr) desktop->ForgetSubtree(child);
  Detach(child);
  if (desktop != nullptr) desktop->TreeChanged();
}

void Control::Detach(Control& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
  child.parent_ = nullptr;
}

void Control::BringToFront() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  std::rotate(it, it + 1, siblings.end());
  Invalidate();
  if (Desktop* desktop = GetDesktop()) desktop->TreeChanged();
}

void Control::SendToBack() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  std::rotate(siblings.begin(), it, it + 1);
  Invalidate();
  if (Desktop* desktop = GetDesktop()) desktop->TreeChanged();
}

bool Control::Contains(const Control* c) const {
  for (; c != nullptr; c = c->parent_) {
    if (c == this) return true;
  }
  return false;
}

Control& Control::Root() {
  Control* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return *c;
}

const Control& Control::Root() const {
  const Control* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return *c;
}

Form* Control::GetForm() {
  return Root().AsForm();
}

Desktop* Control::GetDesktop() const {
  return Root().OwnDesktop();
}

// --- Geometry -----------------------------------------------------------------------------

void Control::SetBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  Invalidate();
  bounds_ = bounds;
  Invalidate();
  if (Desktop* desktop = GetDesktop()) desktop->TreeChanged();
}

Point Control::ScreenOrigin() const {
  Point p;
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    p.x += c->bounds_.x;
    p.y += c->bounds_.y;
  }
  return p;
}

Rect Control::ScreenRect() const {
  const Point origin = ScreenOrigin();
  return {origin.x, origin.y, bounds_.width, bounds_.height};
}

Control* Control::HitTest(Point p) {
  if (!visible_ || !enabled_ || !bounds_.Contains(p)) return nullptr;
  const Point local{p.x - bounds_.x, p.y - bounds_.y};
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (Control* hit = (*it)->HitTest(local)) return hit;
  }
  return this;
}

// --- State --------------------------------------------------------------------------------

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  if (!visible) Invalidate();
  visible_ = visible;
  if (visible) Invalidate();
  if (visible) {
    OnShow();
  } else {
    OnHide();
  }
  VisibleChanged();
  if (Desktop* desktop = GetDesktop()) desktop->TreeChanged();
}

bool Control::IsShowing() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
    if (c->parent_ == nullptr) return c->RootShowing();
  }
  return false;
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
  if (Desktop* desktop = GetDesktop()) desktop->TreeChanged();
}

bool Control::IsEnabledInTree() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

bool Control::HasFocus() const {
  const Desktop* desktop = GetDesktop();
  return desktop != nullptr && desktop->focused() == this;
}

bool Control::SetFocus() {
  Desktop* desktop = GetDesktop();
  return desktop != nullptr && desktop->SetFocus(*this);
}

void Control::SetColor(uint16_t color) {
  if (color_ == color) return;
  color_ = color;
  Invalidate();
}

void Control::SetTransparent(bool transparent) {
  if (transparent_ == transparent) return;
  transparent_ = transparent;
  Invalidate();
}

void Control::SetFont(const Font& font) {
  if (font_ == font) return;
  font_ = font;
  Invalidate();
}

void Control::SetBackground(ConstSurface16 picture) {
  background_ = picture;
  Invalidate();
}

void Control::set_hint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  if (Desktop* desktop = GetDesktop()) desktop->HintChanged(*this);
}

void Control::set_show_hint(bool show) {
  if (show == show_hint_) return;
  show_hint_ = show;
  if (Desktop* desktop = GetDesktop()) desktop->HintChanged(*this);
}

uint32_t Control::InputRound() const {
  const Desktop* desktop = GetDesktop();
  return desktop != nullptr ? desktop->input_round() : 0;
}

void Control::Invalidate() {
  Desktop* desktop = GetDesktop();
  if (desktop == nullptr || !IsShowing()) return;
  // A control inside a form is painted within its own bounds. A form's change (shown,
  // hidden, moved, raised) may also show or hide the forms that hang below it, wherever
  // they lie: the whole screen then.
  if (parent_ != nullptr) {
    desktop->InvalidateArea(ScreenRect());
  } else {
    desktop->Invalidate();
  }
}

// --- Painting -----------------------------------------------------------------------------

void Control::PaintTree(const Painter& parent) {
  if (!visible_) return;
  Painter painter = parent.Clipped(bounds_);
  if (painter.NothingVisible()) return;
  if (!transparent_) painter.FillRect(LocalRect(), color_);
  if (background_.pixels != nullptr) painter.Blit(0, 0, background_);
  OnPaint(painter);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->PaintTree(painter);
}

// --- Events -------------------------------------------------------------------------------

void Control::OnPaint(Painter& painter) {
  if (handlers.paint) handlers.paint(painter);
}
void Control::OnMouseDown(const MouseEvent& e) {
  if (handlers.mouse_down) handlers.mouse_down(e);
}
void Control::OnMouseUp(const MouseEvent& e) {
  if (handlers.mouse_up) handlers.mouse_up(e);
}
void Control::OnMouseMove(const MouseEvent& e) {
  if (handlers.mouse_move) handlers.mouse_move(e);
}
void Control::OnMouseWheel(const MouseEvent& e, int delta) {
  if (handlers.mouse_wheel) handlers.mouse_wheel(e, delta);
}
void Control::OnClick() {
  if (handlers.click) handlers.click();
}
void Control::OnDoubleClick() {
  if (handlers.double_click) handlers.double_click();
}
void Control::OnContextMenu(const MouseEvent& e) {
  if (handlers.context_menu) handlers.context_menu(e);
}
void Control::OnMouseEnter() {
  if (handlers.mouse_enter) handlers.mouse_enter();
}
void Control::OnMouseLeave() {
  if (handlers.mouse_leave) handlers.mouse_leave();
}
void Control::OnKeyDown(KeyEvent& e) {
  if (handlers.key_down) handlers.key_down(e);
}
void Control::OnKeyUp(KeyEvent& e) {
  if (handlers.key_up) handlers.key_up(e);
}
void Control::OnKeyPress(KeyPressEvent& e) {
  if (handlers.key_press) handlers.key_press(e);
}
void Control::OnText(const std::string& cp949) {
  if (handlers.text) handlers.text(cp949);
}
void Control::OnComposition(const std::string& cp949) {
  if (handlers.composition) handlers.composition(cp949);
}
void Control::OnFocus() {
  Invalidate();
  if (handlers.focus) handlers.focus();
}
void Control::OnBlur() {
  Invalidate();
  if (handlers.blur) handlers.blur();
}
void Control::OnShow() {
  if (handlers.show) handlers.show();
}
void Control::OnHide() {
  if (handlers.hide) handlers.hide();
}
DragObject* Control::OnStartDrag() {
  return handlers.start_drag ? handlers.start_drag() : nullptr;
}
bool Control::OnDragOver(DragObject& object, const MouseEvent& e, DragState state) {
  return handlers.drag_over ? handlers.drag_over(object, e, state) : false;
}
void Control::OnDragDrop(DragObject& object, const MouseEvent& e) {
  if (handlers.drag_drop) handlers.drag_drop(object, e);
}
void Control::OnEndDrag(DragObject& object, Control* target) {
  if (handlers.end_drag) handlers.end_drag(object, target);
}

}  // namespace vh
