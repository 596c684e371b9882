#pragma once
#include "ui/toolkit/geometry.h"

// Where the notice board's controls sit, in pixels of the 640 x 360 panel.
namespace vh::notice_layout {

inline constexpr Rect kPanel{0, 0, 640, 360};
inline constexpr Rect kListBox1{40, 22, 553, 115};
inline constexpr Rect kMemoNotice{41, 143, 264, 173};
inline constexpr Rect kLabel1{340, 147, 44, 15};
inline constexpr Rect kEdTitle{386, 145, 151, 19};
inline constexpr Rect kMemoSend{320, 171, 281, 145};
inline constexpr Rect kBtnWrite{552, 144, 47, 22};
// The layout's label sizes itself to its caption; the longest status text reaches past 225
// pixels, so the label takes the room up to the "Sysop" button.
inline constexpr Rect kLbHelp{41, 326, 295, 17};
inline constexpr Rect kEventButton2{340, 322, 56, 25};  // "Sysop"
inline constexpr Rect kEventButton3{409, 322, 56, 25};  // "Notice"
inline constexpr Rect kEventButton1{477, 322, 56, 25};  // "Next"
inline constexpr Rect kBtnClose{546, 322, 56, 25};

inline constexpr int kTextHeight = 12;
inline constexpr int kStatusTextHeight = 16;

}  // namespace vh::notice_layout
