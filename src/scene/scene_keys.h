#pragma once
#include <cstdint>

namespace vh {

// Key colours of the scene, compared with source pixels as stored.
inline constexpr uint16_t kPanelKey = 0x0421;   // RGB555(1, 1, 1): shadows, translucent panels
inline constexpr uint16_t kBubbleKey = 0x56B5;  // RGB555(21, 21, 21): speech bubble background

inline constexpr int32_t kViewWidth = 640;
inline constexpr int32_t kViewHeight = 360;

}  // namespace vh
