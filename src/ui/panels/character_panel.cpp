#include "ui/panels/character_panel.h"

#include "gfx/pixel_format.h"
#include "ui/controls/i_label.h"

#include <utility>

namespace vh {

CharacterPanelForm::CharacterPanelForm(const CharacterPanelContext& context, std::string name,
                                       const Rect& bounds)
    : Form(context.desktop, std::move(name)), host_(context.host) {
  SetBounds(bounds);
  SetTransparent(false);
  SetColor(RGB555(8, 6, 4));
  SetAlwaysOnTop(true);
  set_key_preview(true);
  handlers.key_down = [this](KeyEvent& e) {
    host_.KeyDown(e);
    e.handled = true;
  };
  handlers.key_press = [this](KeyPressEvent& e) {
    host_.KeyPress(e);
    e.handled = true;
  };
  handlers.key_up = [this](KeyEvent& e) {
    host_.KeyUp(e);
    e.handled = true;
  };
}

void MakeSlotLabel(TILabel& label, int slot) {
  label.SetTransparent(false);
  label.SetColor(0);
  label.set_tag(slot);
}

void MakeDragSlot(TILabel& label, int slot, TDragItem& drag, const char* kind,
                  std::function<void(int source, int target)> dropped) {
  MakeSlotLabel(label, slot);
  const std::string own(kind);
  ControlHandlers& h = label.handlers;
  // The drag item is held by reference and must outlive the label; slots may share one, since both
  // fields are rewritten at each start.
  h.start_drag = [&drag, own, slot]() -> DragObject* {
    drag.Kind = own;
    drag.SourceSlot = slot;
    return &drag;
  };
  // A drag object of another type casts to null and is refused before its kind is read.
  auto accepts = [own](const DragObject& object) {
    const auto* dragged = object.As<TDragItem>();
    return dragged != nullptr && dragged->Kind == own;
  };
  h.drag_over = [accepts](DragObject& object, const MouseEvent&, DragState) {
    return accepts(object);
  };
  h.drag_drop = [accepts, slot, dropped = std::move(dropped)](DragObject& object,
                                                              const MouseEvent&) {
    if (accepts(object)) dropped(object.As<TDragItem>()->SourceSlot, slot);
  };
}

}  // namespace vh
