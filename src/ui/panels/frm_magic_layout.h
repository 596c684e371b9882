#pragma once
#include "ui/toolkit/geometry.h"

namespace vh::magic_layout {

inline constexpr int kWidth = 504;
inline constexpr int kHeight = 360;
inline constexpr const char* kPicture = "nmagic.jpg";

// Spell slot i (0..39): eight to a row.
constexpr Rect Slot(int i) {
  return {20 + 60 * (i % 8), 22 + 60 * (i / 8), 48, 48};
}
inline constexpr Rect kBtnClose{347, 321, 52, 21};

}  // namespace vh::magic_layout
