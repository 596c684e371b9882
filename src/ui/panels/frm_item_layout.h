#pragma once
#include "ui/toolkit/geometry.h"

namespace vh::item_layout {

inline constexpr int kWidth = 140;
inline constexpr int kHeight = 360;

// Bag slot i (0..23): four to a row.
constexpr Rect BagSlot(int i) {
  return {13 + 30 * (i % 4), 27 + 32 * (i / 4), 24, 24};
}

// Equipment places by index: helmet, amulet, weapon, armour, shield, ring.
inline constexpr Rect kWear[6] = {
    {59, 230, 24, 21}, {102, 256, 24, 23}, {13, 256, 24, 23},
    {58, 274, 24, 23}, {92, 315, 24, 23},  {22, 316, 23, 22},
};

// The storage panel and its parts (relative to it).
inline constexpr Rect kPnEntrust{0, 220, 137, 139};
inline constexpr Rect kBtnClose{89, 116, 33, 14};
inline constexpr Rect kStorage[12] = {
    {13, 18, 24, 24}, {43, 17, 24, 24}, {73, 18, 24, 24}, {103, 17, 24, 24},
    {13, 51, 24, 24}, {43, 51, 24, 24}, {73, 50, 24, 24}, {103, 51, 24, 24},
    {13, 84, 24, 24}, {43, 84, 24, 24}, {73, 84, 24, 24}, {103, 83, 24, 24},
};

// Images of panels\item.atz.
inline constexpr int kInventoryPicture = 0;
inline constexpr int kStoragePicture = 1;

}  // namespace vh::item_layout
