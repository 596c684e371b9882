#pragma once
#include <cstdint>
#include <string_view>

namespace vh {

// The kinds of slot drags: bag items of the inventory and spells of the spell book.
inline constexpr std::string_view kItemDragKind = "item";
inline constexpr std::string_view kMagicDragKind = "magic";

// A drag that started from a panel's slot, as a drop target outside the panels sees it: its
// kind and the slot it started from. A drop target accepts only its own kind.
class SlotDrag {
 public:
  virtual ~SlotDrag() = default;
  virtual std::string_view DragKind() const = 0;
  // Sent as a 16-bit field.
  virtual int32_t DragSourceSlot() const = 0;
};

}  // namespace vh
