#pragma once
#include "ui/controls/drag_item.h"
#include "ui/panels/character_panel_host.h"
#include "ui/toolkit/form.h"

#include <functional>
#include <string>

namespace vh {

class TILabel;

// What the inventory, spell book and attributes panels share: a borderless, always-on-top
// window over the game view with a dark backing (their pictures cover it) that hands every
// key on to the main window's handlers.
class CharacterPanelForm : public Form {
 protected:
  CharacterPanelForm(const CharacterPanelContext& context, std::string name, const Rect& bounds);

  CharacterPanelHost& host_;
};

// Makes the label a slot: a black square, tagged with its index, that shows its picture
// centred.
void MakeSlotLabel(TILabel& label, int slot);

// Makes the label a slot (MakeSlotLabel) that starts dragging `drag`
// as `kind` from slot `slot`, accepts only drags of its own kind and hands the source slot of
// a drop to `dropped`.
void MakeDragSlot(TILabel& label, int slot, TDragItem& drag, const char* kind,
                  std::function<void(int source, int target)> dropped);

}  // namespace vh
