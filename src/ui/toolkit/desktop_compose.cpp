// Drawing the screen: the game view picture, the forms in z-order, an open popup menu, then a
// hint.
#include "ui/toolkit/control.h"
#include "ui/toolkit/desktop.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/hint_layer.h"
#include "ui/toolkit/painter.h"

#include <algorithm>

namespace vh {

// --- Drawing ------------------------------------------------------------------------------

void Desktop::SetTextRenderer(TextRenderer* renderer) {
  // text_ is never null, so painting needs no check.
  text_ = renderer != nullptr ? renderer : &NullTextRenderer::Instance();
  Invalidate();
}

void Desktop::SetGameView(ConstSurface16 view, Point at) {
  game_view_ = view;
  game_view_at_ = at;
  Invalidate();
}

void Desktop::Compose() {
  // Cleared before painting, so that an Invalidate from a paint handler still asks for another
  // frame.
  dirty_ = false;
  std::fill(frame_.begin(), frame_.end(), uint16_t{0});
  Painter screen(frame_view(), text_);
  if (game_view_.pixels != nullptr) screen.Blit(game_view_at_.x, game_view_at_.y, game_view_);
  for (int layer = 0; layer < 2; ++layer) {
    // An index stays usable if a paint handler adds a form and the list reallocates, where an
    // iterator would not.
    for (size_t i = 0; i < forms_.size(); ++i) {
      Form* form = forms_[i];
      // Held back until both layers are done, so that it covers even always-on-top forms.
      if (form == modal_) continue;
      if (form->always_on_top_ == (layer == 1) && form->IsShowing()) form->PaintTree(screen);
    }
  }
  if (ModalShowing()) modal_->PaintTree(screen);
  PaintPopup(screen);
  if (hints_ != nullptr) hints_->Paint(screen);
}

}  // namespace vh
