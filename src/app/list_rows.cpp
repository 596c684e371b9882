#include "app/list_rows.h"

#include "ui/toolkit/control.h"
#include "ui/toolkit/list_box.h"
#include "ui/toolkit/text_renderer.h"

namespace vh {

void FitListRows(Control& control, TextRenderer& renderer) {
  if (auto* list = dynamic_cast<ListBox*>(&control)) {
    // A capital, a descender and a Hangul syllable: the full height of a line.
    const int height = renderer.Measure(list->font(), "Ag\xC7\xD1").height;
    if (height > list->item_height()) list->SetItemHeight(height);
  }
  for (Control* child : control.children()) FitListRows(*child, renderer);
}

}  // namespace vh
