/*
 * Fixed positions as compile-time constants, given as x, y, width and height in two coordinate
 * spaces: the panel's own, and PnButtons' for the last group. Nothing is computed from anything
 * else, so a rectangle that moves does not take its neighbours or children with it.
 */
#pragma once
// Where the bottom panel's components lie, relative to the panel (640 x 120 at 0, 360), and
// the pictures of panels\bottom.atz.
#include "ui/toolkit/geometry.h"

namespace vh::bottom_layout {

// Adding this origin to a child's position gives the screen position: kLbMap at 18, 10 lies at 18,
// 370.
inline constexpr Rect kPanel{0, 360, 640, 120};
inline constexpr int kPanelPicture = 0;    // Image1
inline constexpr int kButtonsPicture = 1;  // Image2

inline constexpr Rect kLbMap{18, 10, 105, 13};
inline constexpr Rect kLbMyPosition{12, 31, 57, 12};
inline constexpr Rect kLbNetState{75, 31, 50, 12};
inline constexpr Rect kLBChat{152, 12, 339, 81};
// Spans x 140 to 432 and y 96 to 115, which overlaps kLbVersion and the buttons from kEBtnAttrib
// to kBtnCurrentUser, so what shows there depends on drawing order and visibility.
inline constexpr Rect kEdChat{140, 96, 292, 19};
inline constexpr Rect kLbProfile{522, 13, 96, 15};
inline constexpr Rect kLbLife{520, 33, 34, 11};
inline constexpr Rect kLbMana{588, 33, 34, 11};
inline constexpr Rect kILbCLife{525, 61, 9, 32};
inline constexpr Rect kILbCMana{605, 62, 9, 34};
inline constexpr Rect kILbCurMagic{547, 61, 43, 41};
inline constexpr Rect kLbVersion{226, 99, 24, 13};
// Origin of the last group: kBtnWhisper at 9, 14 lies at 517, 21 in the panel.
inline constexpr Rect kPnButtons{508, 7, 122, 103};

inline constexpr Rect kBtnMagic{20, 52, 48, 19};
inline constexpr Rect kBtnItem{71, 51, 51, 18};
inline constexpr Rect kBtnHelp{20, 73, 48, 18};
inline constexpr Rect kBtnNotice{71, 71, 51, 18};
inline constexpr Rect kBtnClose{20, 93, 48, 18};
inline constexpr Rect kBtnEntrust{71, 94, 51, 18};
inline constexpr Rect kEBtnAttrib{248, 97, 45, 16};
inline constexpr Rect kBtnButtons{296, 97, 40, 16};
inline constexpr Rect kEventButton3{340, 98, 46, 15};
inline constexpr Rect kBtnGuild{387, 97, 33, 16};
inline constexpr Rect kBtnCurrentUser{422, 98, 33, 15};
inline constexpr Rect kBtnOldChar{457, 97, 44, 16};

// Inside PnButtons.
inline constexpr Rect kBtnWhisper{9, 14, 55, 15};
inline constexpr Rect kBtnChat{68, 15, 45, 15};
inline constexpr Rect kSpeedButton10{9, 31, 102, 16};
inline constexpr Rect kSpeedButton6{9, 47, 55, 15};
inline constexpr Rect kSpeedButton9{68, 48, 45, 15};
inline constexpr Rect kSpeedButton5{9, 63, 48, 15};
inline constexpr Rect kSpeedButton7{60, 65, 53, 15};
inline constexpr Rect kBtnSaveChat{9, 80, 55, 15};
inline constexpr Rect kBtnHideButton{68, 81, 45, 15};

}  // namespace vh::bottom_layout
