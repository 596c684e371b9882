#include "ui/toolkit/desktop.h"

#include "ui/toolkit/control.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/hint_layer.h"
#include "ui/toolkit/painter.h"
#include "ui/toolkit/popup_menu.h"

#include <algorithm>

namespace vh {

Desktop::Desktop()
    : windows_(*this),
      focus_(*this, windows_),
      pointer_(*this),
      popups_(*this),
      text_(&NullTextRenderer::Instance()),
      frame_(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0) {}

Desktop::~Desktop() {
  SetHints(nullptr);
  ClosePopup();
  for (Form* form : windows_.forms()) form->desktop_ = nullptr;
}

// --- Forms --------------------------------------------------------------------------------

void Desktop::AddForm(Form& form) {
  windows_.Add(form);
}

void Desktop::RemoveForm(Form& form) {
  form.Invalidate();
  ForgetSubtree(form);
  windows_.Remove(form);
  for (Form* other : windows_.forms()) {
    if (other->parent_form_ == &form) other->parent_form_ = nullptr;
  }
  form.desktop_ = nullptr;
}

void Desktop::RaiseForm(Form& form, bool to_front) {
  if (!windows_.Raise(form, to_front)) return;
  form.Invalidate();
  TreeChanged();
}

void Desktop::SetModal(Form* form) {
  if (form == windows_.modal()) return;
  if (form == nullptr) {
    windows_.set_modal(nullptr);
    focus_.EndModal();
    TreeChanged();
    Invalidate();
    return;
  }
  if (windows_.modal() == nullptr) focus_.BeginModal();
  windows_.set_modal(form);
  if (!windows_.ModalShowing()) return;
  ClosePopup();
  CancelDrag();
  focus_.ActivateModal(*form);
  TreeChanged();
  Invalidate();
}

void Desktop::Activate(Form* form) {
  if (focus_.Activate(form)) TreeChanged();
}

// --- Focus and the tree -------------------------------------------------------------------

bool Desktop::SetFocus(Control& control) {
  Form* form = focus_.Choose(control);
  if (form == nullptr) return false;
  TreeChanged();
  return focus_.active_form() == form && focus_.focused() == form->focused_control();
}

void Desktop::TreeChanged() {
  if (in_tree_changed_) {
    tree_changed_again_ = true;
    return;
  }
  in_tree_changed_ = true;
  refresh_pending_ = false;
  // Handlers of blur, focus, leave and enter may change the tree again; a few rounds settle
  // any sane panel, and the bound keeps a handler that undoes itself from looping forever.
  for (int round = 0; round < 8; ++round) {
    tree_changed_again_ = false;
    focus_.Update(tree_changed_again_);
    if (!tree_changed_again_) pointer_.UpdateHover();
    if (!tree_changed_again_) break;
  }
  in_tree_changed_ = false;
}

void Desktop::ForgetSubtree(const Control& control) {
  windows_.Forget(control);
  focus_.Forget(control, windows_.forms());
  pointer_.Forget(control);
  if (hints_ != nullptr) hints_->Forget(control);
  refresh_pending_ = true;
}

void Desktop::ForgetPopup(const PopupMenu& menu) {
  if (popups_.open() == &menu) ClosePopup();
}

// --- Hints --------------------------------------------------------------------------------

void Desktop::EnableHints(TimerQueue& timers) {
  SetHints(std::make_unique<HintLayer>(*this, timers));
  hints_->HoverChanged(pointer_.hovered());
}

void Desktop::SetHints(std::unique_ptr<HintLayer> hints) {
  pointer_.set_hints(hints.get());
  popups_.set_hints(hints.get());
  hints_ = std::move(hints);
}

void Desktop::HintChanged(const Control& control) {
  if (hints_ != nullptr) hints_->HintChanged(control);
}

// --- Input --------------------------------------------------------------------------------

void Desktop::Dispatch(const InputEvent& event) {
  if (refresh_pending_) TreeChanged();
  using Type = InputEvent::Type;
  if (hints_ != nullptr && (event.type == Type::kKeyDown || event.type == Type::kMouseDown ||
                            event.type == Type::kMouseWheel)) {
    hints_->Dismiss();
  }
  if (popups_.open() != nullptr && PopupHost::Takes(event.type)) {
    pointer_.TrackUnderPopup(event);
    popups_.Handle(event, pointer_.pointer());
    return;
  }
  const bool key_was_taken = focus_.TakeKeyDownTaken();
  switch (event.type) {
    case Type::kKeyDown:
      if (dragging() && event.key == KeyCode::kEscape) {
        CancelDrag();
      } else {
        focus_.KeyDown(event);
      }
      break;
    case Type::kKeyUp:
      focus_.KeyUp(event);
      break;
    case Type::kText:
      focus_.Text(event, key_was_taken);
      break;
    case Type::kComposition:
      focus_.Composition(event);
      break;
    case Type::kMouseDown:
      pointer_.MouseDown(event);
      break;
    case Type::kMouseUp:
      pointer_.MouseUp(event);
      break;
    case Type::kMouseMove:
      pointer_.MouseMove(event);
      break;
    case Type::kMouseWheel:
      pointer_.MouseWheel(event);
      break;
    case Type::kMouseLeave:
      pointer_.MouseLeave();
      break;
    default:
      break;
  }
}

// --- Drawing ------------------------------------------------------------------------------

void Desktop::SetTextRenderer(TextRenderer* renderer) {
  text_ = renderer != nullptr ? renderer : &NullTextRenderer::Instance();
  Invalidate();
}

void Desktop::SetGameView(ConstSurface16 view, Point at) {
  InvalidateArea(game_view_area_);  // where the old picture lay
  game_view_ = view;
  game_view_at_ = at;
  game_view_area_ = view.pixels != nullptr ? Rect{at.x, at.y, view.width, view.height} : Rect{};
  InvalidateArea(game_view_area_);
}

namespace {

// What is left of area when cover hides a band of it along one edge (cover reaches across the
// whole area the other way); area itself when cover hides a part in the middle or none.
Rect Uncovered(const Rect& area, const Rect& cover) {
  const bool full_height = cover.y <= area.y && cover.Bottom() >= area.Bottom();
  const bool full_width = cover.x <= area.x && cover.Right() >= area.Right();
  if (full_height && cover.x <= area.x && cover.Right() > area.x)
    return {cover.Right(), area.y, area.Right() - cover.Right(), area.height};
  if (full_height && cover.Right() >= area.Right() && cover.x < area.Right())
    return {area.x, area.y, cover.x - area.x, area.height};
  if (full_width && cover.y <= area.y && cover.Bottom() > area.y)
    return {area.x, cover.Bottom(), area.width, area.Bottom() - cover.Bottom()};
  if (full_width && cover.Bottom() >= area.Bottom() && cover.y < area.Bottom())
    return {area.x, area.y, area.width, cover.y - area.y};
  return area;
}

}  // namespace

void Desktop::InvalidateGameView() {
  // Every form lies above the view, and an opaque one fills its whole bounds: the view under
  // it is not seen (a panel at the side of the view is not painted again for each frame).
  Rect area = game_view_area_;
  for (const Form* form : windows_.forms()) {
    if (area.Empty()) return;
    if (!form->transparent() && form->IsShowing()) area = Uncovered(area, form->ScreenRect());
  }
  InvalidateArea(area);
}

void Desktop::InvalidateArea(const Rect& r) {
  const Rect area = r.Intersected({0, 0, kScreenWidth, kScreenHeight});
  if (area.Empty()) return;
  // Areas that overlap become one, so that no pixel is composed twice.
  Rect grown = area;
  size_t kept = 0;
  for (size_t i = 0; i < dirty_count_; ++i) {
    const Rect& d = dirty_areas_[i];
    if (d.ContainsRect(grown)) return;
    if (!d.Intersected(grown).Empty()) {
      grown = grown.United(d);
    } else {
      dirty_areas_[kept++] = d;
    }
  }
  dirty_count_ = kept;
  if (dirty_count_ < kDirtyAreas) {
    dirty_areas_[dirty_count_++] = grown;
    return;
  }
  // No room: into the area whose bounds grow least (merged ones may now overlap others,
  // which only means a pixel is painted twice with the same result).
  size_t best = 0;
  long best_growth = -1;
  for (size_t i = 0; i < dirty_count_; ++i) {
    const Rect u = dirty_areas_[i].United(grown);
    const long growth = static_cast<long>(u.width) * u.height -
                        static_cast<long>(dirty_areas_[i].width) * dirty_areas_[i].height;
    if (best_growth < 0 || growth < best_growth) {
      best = i;
      best_growth = growth;
    }
  }
  dirty_areas_[best] = dirty_areas_[best].United(grown);
}

void Desktop::ComposeChanged() {
  const std::array<Rect, kDirtyAreas> areas = dirty_areas_;
  const size_t count = dirty_count_;
  dirty_count_ = 0;
  const Painter whole(frame_view(), text_);
  for (size_t i = 0; i < count; ++i) {
    Painter screen = whole.Within(areas[i]);
    // Black where the game view does not cover the area (the view's blit copies every pixel).
    if (game_view_.pixels == nullptr || !game_view_area_.ContainsRect(areas[i]))
      screen.FillRect(areas[i], 0);
    if (game_view_.pixels != nullptr) screen.Blit(game_view_at_.x, game_view_at_.y, game_view_);
    windows_.Paint(screen);
    popups_.Paint(screen);
    if (hints_ != nullptr) hints_->Paint(screen);
  }
}

}  // namespace vh
