#pragma once
#include "ports/slot_drag.h"
#include "ui/toolkit/drag_object.h"

#include <cstdint>
#include <string>

namespace vh {

// The drag object of the inventory ("item") and the spell book ("magic"): the slot the drag
// started from. A drop target accepts only its own kind.
class TDragItem : public DragObject, public SlotDrag {
 public:
  static constexpr const char* kItem = kItemDragKind.data();
  static constexpr const char* kMagic = kMagicDragKind.data();

  TDragItem() = default;
  TDragItem(std::string kind, int32_t source_slot)
      : Kind(std::move(kind)), SourceSlot(source_slot) {}

  std::string_view DragKind() const override { return Kind; }
  int32_t DragSourceSlot() const override { return SourceSlot; }

  std::string Kind;
  // Sent as a 16-bit field.
  int32_t SourceSlot = 0;
};

}  // namespace vh
