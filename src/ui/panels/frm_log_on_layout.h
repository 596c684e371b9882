#pragma once
#include "ui/toolkit/geometry.h"

namespace vh::log_on_layout {

// The panel's size; it is centred on the 640 x 480 screen when shown.
inline constexpr int kWidth = 640;
inline constexpr int kHeight = 465;

// Places relative to the panel.
inline constexpr Rect kImage1{0, 0, kWidth, kHeight};
inline constexpr Rect kLbHelp{360, 312, 180, 20};
// Menu entries 1..5, top to bottom.
inline constexpr Rect kEntries[5] = {
    {39, 253, 140, 34},  // new account (ILBNew)
    {39, 287, 140, 34},  // existing account (ILBExitngAccount)
    {39, 322, 140, 34},  // continue (ILBContinue)
    {39, 354, 140, 34},  // change password (ILBChange)
    {39, 387, 140, 34},  // quit (ILBQuit)
};
inline constexpr Rect kILBviewID{29, 139, 72, 20};
inline constexpr Rect kILBviewPass{29, 167, 72, 20};
inline constexpr Rect kILBviewCon{29, 191, 72, 20};
inline constexpr Rect kEdId{103, 138, 96, 20};
inline constexpr Rect kEdPass{103, 166, 96, 20};
inline constexpr Rect kEdConForm{103, 191, 96, 20};
// Below the panel's bottom edge: never seen, never hit, holds the focus for the menu keys.
inline constexpr Rect kEdLogOnFocus{0, 500, 16, 16};

// Images of the frame library (ect.atz): entry n has its normal image at 2n-2 and its
// highlighted image at 2n-1.
inline constexpr int kViewIdImage = 10;
inline constexpr int kViewIdOpenImage = 11;
inline constexpr int kViewPassImage = 16;
inline constexpr int kViewPassOpenImage = 17;
inline constexpr int kViewConImage = 18;

inline constexpr int kFieldMaxLength = 10;
inline constexpr unsigned kStatusClearMs = 2000;

}  // namespace vh::log_on_layout
