#pragma once
#include <cstdint>

namespace vh {

// What the pending mouse action does; the values are the pointer's cursor kinds.
enum class ClickKind : uint8_t {
  kNone = 0,
  kWalk = 1,
  kWalkAndPickUp = 2,
  kWalkAndStrike = 3,
  kTalk = 4,
};

// The pending mouse action (the fields ClickAction, ClickX and ClickY): what it does and the
// cell it goes to.
struct ClickOrder {
  ClickKind Action = ClickKind::kNone;
  uint16_t X = 0;
  uint16_t Y = 0;
};

}  // namespace vh
